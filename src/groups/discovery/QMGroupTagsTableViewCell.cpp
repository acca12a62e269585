#include "src/groups/discovery/QMGroupTagsTableViewCell.h"

#include "platform/core/Text.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMTeamTypeCollectionViewCell.h"
#include "src/groups/api/QMTeamTypeModel.h"

#include <algorithm>
#include <cmath>

namespace {
struct TagsCellEventLine {
    const char* event;
    const char* key;
    std::vector<std::pair<const char*, const char*>> values;   // tag name, value; "其他" last
    const char* otherCategory;                                 // where "其他" counts
};

const std::vector<TagsCellEventLine>& tagsCellEventLines() {
    static const std::vector<TagsCellEventLine> lines = {
        {"group_findchgroup_exam", "click",
         {{"四六级", "CET4-6"}, {"专四八", "TEM4-8"}, {"托福雅思", "Tofel"}, {"考研", "postgrudate"}, {"BEC", "BEC"},
          {"口译", "interpret"}, {"中高考", "Middleexam"}, {"GRE", "GRE"}, {"其他", "other"}},
         "备考党"},
        {"group_findgroup_oral", "O",
         {{"发音", "pronunce"}, {"商务英语", "business"}, {"雅思口语", "IELTS"}, {"日常口语", "dailylife"},
          {"旅游英语", "travel"}, {"其他", "other"}},
         "老外Brivo"},
        {"group_findgroup_all", "A",
         {{"爱唱歌", "sing"}, {"诗歌", "poem"}, {"英剧", "english"}, {"美剧", "America"}, {"晨晚报", "ME"},
          {"漫画", "other"}, {"其他", "other"}},
         "啥都有"},
        {"group_findgroup_film", "click",
         {{"英剧", "English"}, {"美剧", "America"}, {"欧美电影", "foreign_film"}, {"演讲", "speech"}, {"其他", "other"}},
         "配电影"},
        {"group_findgroup_comic", "click",
         {{"少儿", "child"}, {"剧场", "theatre"}, {"游戏", "game"}, {"漫画", "cartoon"}, {"其他", "other"}},
         "动漫祭"},
        {"group_findgroup_officeworker", "click",
         {{"商务英语", "business_English"}, {"日常口语", "spoken_English"}, {"行业英语", "Industry_english"},
          {"其他", "other"}},
         "上班族"},
        {"group_findgroup_correctvoice", "click",
         {{"美音", "American_voice"}, {"英音", "English_voice"}, {"语调", "intonation"}, {"音标", "phonogram"},
          {"晨晚读", "read"}, {"其他", "other"}},
         "纠音社"},
        {"group_findgroup_listen", "click",
         {{"VOA", "VOA"}, {"BBC", "BBC"}, {"CNN", "CNN"}, {"经济学人", "economist"}, {"每日新闻", "Daily_News"},
          {"其他", "other"}},
         "练听力"},
        {"group_findgroup_school", "click",
         {{"小学", "primary"}, {"中学", "middle"}, {"大学", "university"}, {"培训机构", "training"}, {"其他", "other"}},
         "学校机构"},
        {"group_findgroup_other", "click",
         {{"自组织", "organize"}, {"翻译", "translate"}, {"诗歌", "poetry"}, {"单词", "word"}, {"其他", "other"}},
         "其他"},
    };
    return lines;
}
}  // namespace

QMGroupTagsTableViewCell::QMGroupTagsTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    collectionView = std::make_shared<UICollectionView>(CGRectMake(15, 10, QMUtils::GetScreeWidth() - 30, 30), layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->registerClass<QMTeamTypeDetailCollectionViewCell>(kQMTeamTypeDetailCollectionViewCellIdentifier);
    contentView()->addSubview(collectionView);
}

std::shared_ptr<QMGroupTagsTableViewCell> QMGroupTagsTableViewCell::loadFromLayout() {
    auto cell = std::make_shared<QMGroupTagsTableViewCell>();
    cell->wire();
    return cell;
}

void QMGroupTagsTableViewCell::wire() {
    if (wired_) return;
    wired_ = true;
    collectionView->setDataSourceAndDelegate(self<QMGroupTagsTableViewCell>());
}

void QMGroupTagsTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    collectionView->setFrame(CGRectMake(15, 10, b.size.width - 30, std::max<CGFloat>(0, b.size.height - 15)));
}

void QMGroupTagsTableViewCell::setModel(const std::shared_ptr<QMTeamTypeModel>& value) {
    wire();
    model = value;
    collectionView->reloadData();
}

void QMGroupTagsTableViewCell::deselectAllTags() {
    if (model) {
        for (auto& tag : model->tagArray) tag->isSelected = false;
    }
    collectionView->reloadData();
}

void QMGroupTagsTableViewCell::setSelected(bool, bool animated) { UITableViewCell::setSelected(false, animated); }

std::vector<std::pair<std::string, std::map<std::string, std::string>>> QMGroupTagsTableViewCell::analyticsEventsForTag(
    const std::string& tagName, const std::string& categoryName) {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    for (const auto& line : tagsCellEventLines()) {
        for (const auto& [name, value] : line.values) {
            if (tagName != name) continue;
            if (tagName == "其他" && categoryName != line.otherCategory) continue;
            events.push_back({line.event, {{line.key, value}}});
        }
    }
    return events;
}

NSInteger QMGroupTagsTableViewCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return model ? NSInteger(model->tagArray.size()) : 0;
}

std::shared_ptr<UICollectionViewCell> QMGroupTagsTableViewCell::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMTeamTypeDetailCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(kQMTeamTypeDetailCollectionViewCellIdentifier, ip));
    cell->label->setTextColor(QMStyleSheet::currentStyleSheet()->color_3);
    if (model && ip.item() < NSInteger(model->tagArray.size())) cell->setModel(model->tagArray[std::size_t(ip.item())]);
    return cell;
}

void QMGroupTagsTableViewCell::collectionViewWillDisplayCell(UICollectionView&, const std::shared_ptr<UICollectionViewCell>& cell,
                                                             const NSIndexPath& ip) {
    if (!model || ip.item() >= NSInteger(model->tagArray.size()) || selectedTagId.empty()) return;
    // A group may hold several tags (comma-joined ids): each of them shows chosen.
    const auto chosen = Text::split(selectedTagId, ",");
    if (std::find(chosen.begin(), chosen.end(), model->tagArray[std::size_t(ip.item())]->identifier) != chosen.end())
        cell->setSelected(true);
}

void QMGroupTagsTableViewCell::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    if (!model || ip.item() >= NSInteger(model->tagArray.size())) return;
    auto category = model;   // the block may hand the row another category
    auto tag = category->tagArray[std::size_t(ip.item())];
    for (std::size_t i = 0; i < category->tagArray.size(); ++i) category->tagArray[i]->isSelected = NSInteger(i) == ip.item();
    cv.reloadData();
    for (const auto& [event, attributes] : analyticsEventsForTag(tag->name, category->name)) MobClick::event(event, attributes);
    if (tagSelectBlock) tagSelectBlock(category->identifier, category->name, tag->identifier, tag->name);
}

std::optional<CGSize> QMGroupTagsTableViewCell::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                         const NSIndexPath&) {
    return CGSize{(QMUtils::GetScreeWidth() - 30 - 15) * 0.25, 30};
}

std::optional<CGFloat> QMGroupTagsTableViewCell::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                                       UICollectionViewLayout&,
                                                                                                       NSInteger) {
    return 5;
}

std::optional<CGFloat> QMGroupTagsTableViewCell::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 0;
}
