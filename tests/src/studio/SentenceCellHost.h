#pragma once
// A plain host for the recording screen's sentence cells: one table whose rows are the test's
// cells, and the sentence records the cells are filled with.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sentence of a course, from `begin` to `end` seconds, with its English line in the
// recording screen's style and a Chinese line under it.
inline std::shared_ptr<QMRecodModel> sentence(const std::string& index, float begin, float end, const std::string& text,
                                              std::uint64_t evaluateType = 0) {
    auto record = std::make_shared<QMRecodModel>();
    record->index = index;
    record->beginTime = std::to_string(begin);
    record->endTime = std::to_string(end);
    record->enText = text;
    record->chivoxText = text;
    record->allCount = 3;
    record->evaluateType = evaluateType;
    auto css = QMStyleSheet::currentStyleSheet();
    NSStringAttributes en;
    en.font = css->fontOfH2;
    en.foregroundColor = css->color_3;
    record->attributedEnString = std::make_shared<NSAttributedString>(text, en);
    NSStringAttributes cn;
    cn.font = css->fontOfH4;
    cn.foregroundColor = css->color_5;
    record->attributedCnString = std::make_shared<NSAttributedString>("\n你好，世界", cn);
    return record;
}

class SentenceCellHost : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::shared_ptr<UITableView> table;
    std::vector<std::shared_ptr<QMDubbingTableViewCell>> cells;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
        table->rowHeight = 180;
        table->setDataSourceAndDelegate(sharedAs<SentenceCellHost>());
        view()->addSubview(table);
    }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return NSInteger(cells.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return cells[std::size_t(ip.row)];
    }
};
