#include "src/ads/api/QMInmobiResponseModel.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMInmobiResponseVideoModel, QMBaseModel) {
    QM_FIELD(t, width);
    QM_FIELD(t, height);
    QM_FIELD(t, bitrate);
    QM_FIELD(t, type);
    QM_FIELD(t, fileUrlString);
}

QM_MODEL_TABLE(QMInmobiResponseModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, title);
    QM_FIELD(t, impressionArray);
    QM_FIELD(t, duration);
    QM_FIELD(t, createTracking);
    QM_FIELD(t, startTracking);
    QM_FIELD(t, oneQuarterTracking);
    QM_FIELD(t, middleTracking);
    QM_FIELD(t, threeQuarterTracking);
    QM_FIELD(t, completeTracking);
    QM_FIELD(t, pauseTracking);
    QM_FIELD(t, resumeTracking);
    QM_FIELD(t, clickUrlString);
    QM_FIELD(t, clickTracking);
    QM_MODEL_LIST(t, videos);
    QM_FIELD(t, endWidth);
    QM_FIELD(t, endHeight);
    QM_FIELD(t, endImageUrlString);
    QM_FIELD(t, endImageClickUrlString);
    QM_FIELD(t, endCreateTracking);
    QM_FIELD(t, endClickTracking);
}

namespace {
std::string inmobiAttribute(const std::map<std::string, std::string>& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}
}  // namespace

void QMInmobiResponseXmlParser::parseXmlWithParser(const std::shared_ptr<NSXMLParser>& parser, SuccessBlock success,
                                                   FailBlock failure) {
    successBlock_ = std::move(success);
    failBlock_ = std::move(failure);
    responseModel = std::make_shared<QMInmobiResponseModel>();
    impressionArray_.clear();
    clickTrackingArray_.clear();
    endTrackingArray_.clear();
    videoArray_.clear();
    currentElement.clear();
    currentTracking_.clear();
    text_.clear();
    done_ = false;
    parser->setDelegate(shared_from_this());
    const bool parsed = parser->parse();
    if (!done_) {
        // A parser that stopped without telling its delegate still ends in one answer.
        done_ = true;
        NSError error = parser->parserError().value_or(NSError(NSXMLParserErrorDomain, NSXMLParserInternalError));
        if (parsed) error = NSError(NSXMLParserErrorDomain, NSXMLParserEmptyDocumentError);
        if (failBlock_) failBlock_("parse error", error);
    }
}

void QMInmobiResponseXmlParser::didStartElement(NSXMLParser&, const std::string& elementName,
                                                const std::map<std::string, std::string>& attributes) {
    currentElement = elementName;
    text_.clear();
    if (elementName == "Ad") {
        responseModel->identifier = inmobiAttribute(attributes, "id");
    } else if (elementName == "Tracking") {
        const std::string event = inmobiAttribute(attributes, "event");
        if (event == "creativeView") currentTracking_ = responseModel->endImageUrlString.empty() ? "create" : "endCreate";
        else if (event == "start" || event == "firstQuartile" || event == "midpoint" || event == "thirdQuartile" ||
                 event == "complete" || event == "pause" || event == "resume")
            currentTracking_ = event;
        else currentTracking_.clear();
    } else if (elementName == "MediaFile") {
        auto video = std::make_shared<QMInmobiResponseVideoModel>();
        video->width = inmobiAttribute(attributes, "width");
        video->height = inmobiAttribute(attributes, "height");
        video->bitrate = inmobiAttribute(attributes, "bitrate");
        video->type = inmobiAttribute(attributes, "type");
        videoArray_.push_back(std::move(video));
    } else if (elementName == "Companion") {
        if (inmobiAttribute(attributes, "id") == "endCard") {
            responseModel->endWidth = inmobiAttribute(attributes, "width");
            responseModel->endHeight = inmobiAttribute(attributes, "height");
        }
    }
}

void QMInmobiResponseXmlParser::foundCharacters(NSXMLParser&, const std::string& string) { text_ += string; }

void QMInmobiResponseXmlParser::didEndElement(NSXMLParser&, const std::string& elementName) {
    if (elementName != currentElement) return;
    takeText(Text::trimWhitespaceAndNewlines(text_));
    currentElement.clear();
    text_.clear();
}

void QMInmobiResponseXmlParser::takeText(const std::string& text) {
    if (text.empty()) return;
    auto& m = *responseModel;
    const std::string& e = currentElement;
    if (e == "AdTitle") m.title = text;
    else if (e == "Impression") impressionArray_.push_back(text);
    else if (e == "Duration") m.duration = text;
    else if (e == "ClickThrough") m.clickUrlString = text;
    else if (e == "ClickTracking") clickTrackingArray_.push_back(text);
    else if (e == "StaticResource") m.endImageUrlString = text;
    else if (e == "CompanionClickThrough") m.endImageClickUrlString = text;
    else if (e == "CompanionClickTracking") endTrackingArray_.push_back(text);
    else if (e == "MediaFile") {
        if (!videoArray_.empty()) videoArray_.back()->fileUrlString = text;
    } else if (e == "Tracking") {
        const std::string& k = currentTracking_;
        if (k == "create") m.createTracking = text;
        else if (k == "endCreate") m.endCreateTracking = text;
        else if (k == "start") m.startTracking = text;
        else if (k == "firstQuartile") m.oneQuarterTracking = text;
        else if (k == "midpoint") m.middleTracking = text;
        else if (k == "thirdQuartile") m.threeQuarterTracking = text;
        else if (k == "complete") m.completeTracking = text;
        else if (k == "pause") m.pauseTracking = text;
        else if (k == "resume") m.resumeTracking = text;
    }
}

void QMInmobiResponseXmlParser::parseErrorOccurred(NSXMLParser&, const NSError& error) {
    if (done_) return;
    done_ = true;
    Log::error("error:%@", error.localizedDescription);
    if (failBlock_) failBlock_("parse error", error);
}

void QMInmobiResponseXmlParser::parserDidEndDocument(NSXMLParser&) {
    if (done_) return;
    done_ = true;
    responseModel->videos = std::move(videoArray_);
    responseModel->impressionArray = std::move(impressionArray_);
    responseModel->clickTracking = std::move(clickTrackingArray_);
    responseModel->endClickTracking = std::move(endTrackingArray_);
    if (successBlock_) successBlock_(responseModel);
}
