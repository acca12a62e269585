#pragma once
// An InMobi video advert as read from the network's VAST reply: title, media files, click
// target, the impression, playback and click trackers, and the end card.
#include "platform/core/NSXMLParser.h"
#include "src/foundation/model/QMBaseModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One "MediaFile" of the reply: its attributes as texts and the file's address.
class QMInmobiResponseVideoModel : public QMBaseModel {
public:
    std::string width;
    std::string height;
    std::string bitrate;
    std::string type;
    std::string fileUrlString;
    QM_MODEL(QMInmobiResponseVideoModel)
};

class QMInmobiResponseModel : public QMBaseModel {
public:
    std::string identifier;                 // "Ad" attribute "id"
    std::string title;                      // "AdTitle"
    std::vector<std::string> impressionArray;   // every "Impression", in document order
    std::string duration;                   // "Duration"
    std::string createTracking;             // "creativeView" met before the end-card picture
    std::string startTracking;              // "start"
    std::string oneQuarterTracking;         // "firstQuartile"
    std::string middleTracking;             // "midpoint"
    std::string threeQuarterTracking;       // "thirdQuartile"
    std::string completeTracking;           // "complete"
    std::string pauseTracking;              // "pause"
    std::string resumeTracking;             // "resume"
    std::string clickUrlString;             // "ClickThrough"
    std::vector<std::string> clickTracking; // every "ClickTracking"
    std::vector<std::shared_ptr<QMInmobiResponseVideoModel>> videos;   // every "MediaFile"
    std::string endWidth;                   // "Companion" id "endCard": "width"
    std::string endHeight;                  // and "height"
    std::string endImageUrlString;          // "StaticResource"
    std::string endImageClickUrlString;     // "CompanionClickThrough"
    std::string endCreateTracking;          // "creativeView" met after the end-card picture
    std::vector<std::string> endClickTracking;  // every "CompanionClickTracking"
    QM_MODEL(QMInmobiResponseModel)
};

// Reads a VAST document into a QMInmobiResponseModel, element by element.
class QMInmobiResponseXmlParser : public NSXMLParserDelegate, public std::enable_shared_from_this<QMInmobiResponseXmlParser> {
public:
    using SuccessBlock = std::function<void(const std::shared_ptr<QMInmobiResponseModel>&)>;
    using FailBlock = std::function<void(const std::string& message, const std::optional<NSError>& error)>;

    // Parses synchronously; exactly one of the blocks runs before it returns ("parse error"
    // with the parser's error on a malformed or empty document).
    void parseXmlWithParser(const std::shared_ptr<NSXMLParser>& parser, SuccessBlock success, FailBlock failure);

    void didStartElement(NSXMLParser& parser, const std::string& elementName,
                         const std::map<std::string, std::string>& attributes) override;
    void foundCharacters(NSXMLParser& parser, const std::string& string) override;
    void didEndElement(NSXMLParser& parser, const std::string& elementName) override;
    void parseErrorOccurred(NSXMLParser& parser, const NSError& error) override;
    void parserDidEndDocument(NSXMLParser& parser) override;

    std::string currentElement;
    std::shared_ptr<QMInmobiResponseModel> responseModel;

private:
    void takeText(const std::string& text);
    SuccessBlock successBlock_;
    FailBlock failBlock_;
    std::string currentTracking_;   // the tracker field the current "Tracking" fills, "" to skip
    std::string text_;              // text of the current element so far
    bool done_ = false;
    std::vector<std::string> impressionArray_, clickTrackingArray_, endTrackingArray_;
    std::vector<std::shared_ptr<QMInmobiResponseVideoModel>> videoArray_;
};
