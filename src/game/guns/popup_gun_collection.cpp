/*
 * Fills the collection book, a grid with grades across and types down. Each opening walks the guns
 * in number order, gathers one grade's cards in cells, and closeColumn moves them into a column
 * when the grade changes. Columns and gap cells are created on first need, kept in _columns and
 * _gaps, and hidden when a later layout does not use them. The cards come from Gun_Item_list,
 * where the index is the gun number.
 */
#include "game/guns/popup_gun_collection.h"

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/guns/gun_look.h"
#include "game/guns/popup_gun_info.h"
#include "game/squad/gun_type.h"
#include "game/tables/gun_tables.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(Gun_Item_Collection)
REGISTER_COMPONENT(PopupGunCollection)

void Gun_Item_Collection::Reload(int gunNum) {
    GunNum = gunNum;
    // A gun number beyond the saved array counts as not collected.
    const bool locked = !GameRoot::Instance().gunSystem().Gun_Collect().valueOr(gunNum, false);
    showItem(node(), gunLook(gunNum));
    setActive(Locked_obj, locked);
    Gun_img->flash = lockedColor.withAlpha(locked ? lockedColor.a : 0);
}

void Gun_Item_Collection::Touch() {
    PopupGunInfo::Show(GunNum);
}

namespace {

// The row of a gun in the book: its type. An unknown type goes under the last one.
int rowOf(int gunNum) {
    // A missing table or row gives type -1, which lands in the extra row after REFLECT.
    const GunInfo* table = GunInfo::Resolve();
    const GunInfoData* row = table ? table->GetData(gunNum) : nullptr;
    const auto type = static_cast<GunType>(row ? row->gun_type : -1);
    return isKnown(type) ? static_cast<int>(type) : static_cast<int>(GunType::REFLECT) + 1;
}

} // namespace

// A column for each run of one grade, and in every column one row for each type, so that a type reads across
// the grades; a type that a grade lacks leaves an empty cell.
void PopupGunCollection::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    size_t used = 0;
    int rows = 0;
    // The row count must be known before the first column closes, because closeColumn fills every
    // row up to it. If the highest type in use is in row 4, there are 5 rows.
    for (int gun = 0; gun < std::ssize(Gun_Item_list); ++gun)
        if (isKnownGun(gun)) rows = std::max(rows, rowOf(gun) + 1);
    std::vector<Gun_Item_Collection*> cells;
    const auto closeColumn = [&] {
        // Nothing was gathered, so no empty column is opened.
        if (cells.empty()) return;
        Node& column = openColumn(used++);
        for (int row = 0; row < rows; ++row) {
            // An empty cell takes the gap kept for this column and row, so the cards below it stay
            // level with their type in the other columns.
            Node& cell = cells[row] ? cells[row]->node() : gap(used - 1, row);
            cell.setParent(column);
            cell.setSiblingIndex(row);
            cell.setSizeDelta(cellSize);
        }
        // A column that has never needed a gap may have no entry in _gaps. Gaps left from an
        // earlier opening are hidden where a card now stands or where the row no longer exists.
        if (used - 1 < _gaps.size())
            for (size_t row = 0; row < _gaps[used - 1].size(); ++row)
                if (row >= static_cast<size_t>(rows) || cells[row]) _gaps[used - 1][row]->setActive(false);
        cells.clear();
    };
    for (int gun = 0; gun < std::ssize(Gun_Item_list); ++gun) {
        Gun_Item_Collection& card = *Gun_Item_list[gun];
        card.node().setActive(isKnownGun(gun));
        if (!isKnownGun(gun)) continue;
        // Only neighbours are compared: grades 0, 0, 1, 1 make two columns, and a grade that came
        // back later would start another.
        if (gun > 0 && GunSystem::GradeOf(gun) != GunSystem::GradeOf(gun - 1)) closeColumn();
        card.Reload(gun);
        if (cells.empty()) cells.resize(rows);
        // A second gun of one type and grade gets a row of its own at the end.
        auto& cell = cells[rowOf(gun)];
        // cells and rows grow together, so closeColumn can index cells by every row. The reference
        // into cells is not used after the push, which may move the storage.
        if (cell)
            cells.push_back(&card), ++rows;
        else
            cell = &card;
    }
    // The last run has no following grade to close it.
    closeColumn();
    for (size_t index = used; index < _columns.size(); ++index) _columns[index]->setActive(false);
}

Node& PopupGunCollection::gap(size_t column, int row) {
    if (_gaps.size() <= column) _gaps.resize(column + 1);
    auto& gaps = _gaps[column];
    // Gaps are made up to the row asked for: row 2 of a new column creates three, all inactive,
    // and only the third is then switched on.
    while (std::ssize(gaps) <= row) {
        Image& image = _scroll->content->addChild("Gap").add<Image>();
        image.sprite = gapSprite;
        image.color = gapColor;
        Node& note = image.node().addChild("None");
        note.stretch({16, 16, 16, 16});
        Text& text = note.add<Text>();
        text.setText(localize("Gun_Book_None"));
        text.fontSize = text.minSize = 28;
        text.wrap = true;
        text.color = gapTextColor;
        image.node().setActive(false);
        gaps.emplace_back(&image.node());
    }
    gaps[row]->setActive(true);
    return *gaps[row];
}

Node& PopupGunCollection::openColumn(size_t index) {
    // Columns are opened in order from 0, so a new index is at most one past the end.
    if (index == _columns.size()) {
        Column& layout = _scroll->content->addChild("Col").add<Column>();
        layout.spacing = Vec2(cellSpacing);
        layout.fitWidth = layout.fitHeight = true;
        _columns.emplace_back(&layout.node());
    }
    _columns[index]->setActive(true);
    return *_columns[index];
}

} // namespace qv
