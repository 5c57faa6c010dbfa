/*
 * Answers questions about guns and grades from the tables, with fallbacks where a table, row or
 * cell is missing. Grade lookups and colours read file-wide lists, so BuildGradeIndex and
 * buildPalettes must run first and again after the tables change; names, types and sprites are
 * read from the tables at each call. GradeOf and GunsOfGrade are two views of one index and are
 * rebuilt together.
 */
#include "game/guns/gun_grades.h"

#include "base/random.h"
#include "game/boot/atlas_manager.h"
#include "game/boot/game_root.h"
#include "game/squad/gun_assets.h"
#include "game/tables/gun_tables.h"
#include "game/tables/localize.h"

namespace qv {
namespace {

constexpr int fallbackGradeSize = 5;

std::vector<int> gradeOfGun;
std::vector<std::vector<int>> gunsByGrade;
std::vector<Color> uiColors, fxColors, badgeColors;

template <class Table>
auto rowOf(int key) {
    const Table* table = Table::Resolve();
    return table ? table->GetData(key) : nullptr;
}

template <class Table>
int rowCount() {
    const Table* table = Table::Resolve();
    return table ? table->count() : 0;
}

// A name in a table is a text key, or, from a remote override, the name itself.
std::string shownName(std::string_view name) {
    return hasText(name) ? localize(name) : std::string(name);
}

// An index past either end takes the nearest colour: 9 in a list of five gives the fifth. Clamp
// needs a non-empty list.
Color clampedAt(const std::vector<Color>& colors, int index) {
    return colors.empty() ? Color() : colors[std::clamp<int>(index, 0, colors.size() - 1)];
}

std::optional<Color> TryParseHex(std::string_view text) {
    text = trim(text);
    const auto color = Color::parse(text);
    // The # may be left out: ff8800 is tried again as #ff8800.
    return color ? color : Color::parse(fmt::format("#{}", text));
}

std::vector<Color> buildPalette(std::string GradeInfoData::*column, const std::vector<Color>& fallback) {
    std::vector<Color> colors;
    // With three fallback colours and five grades, blank cells in grades 3 and 4 take the third
    // colour.
    for (int grade = 0; grade < std::max<int>(fallback.size(), rowCount<GradeInfo>()); ++grade) {
        const GradeInfoData* row = rowOf<GradeInfo>(grade);
        colors.push_back(
            (row ? TryParseHex(row->*column) : std::nullopt).value_or(clampedAt(fallback, grade)));
    }
    return colors;
}

} // namespace

int GunGrades::GunCount() {
    return rowCount<GunInfo>();
}

int GunGrades::GradeCount() {
    // Without grade rows the highest gun grade decides, capped by the number of guns: among 10
    // guns a grade of 500 counts as 9, which gives 10 grades.
    int count = rowCount<GradeInfo>();
    if (count == 0 && GunInfo::Resolve())
        for (const GunInfoData& gun : GunInfo::get().DataList)
            count = std::max(count, std::min(gun.gun_grade, GunCount() - 1) + 1);
    return count;
}

void GunGrades::BuildGradeIndex() {
    const int guns = GunCount(), grades = GradeCount();
    // An empty table leaves the last index in use.
    if (guns == 0 || grades == 0) return;
    gradeOfGun.assign(guns, 0);
    for (int gun = 0; gun < guns; ++gun)
        if (const GunInfoData* row = rowOf<GunInfo>(gun))
            gradeOfGun[gun] = std::clamp(row->gun_grade, 0, grades - 1);

    // One grade shared by all guns, with more guns than grades, counts as no grading, and guns are
    // then dealt out in fives: of 60 guns in 12 grades, gun 7 gets grade 1 and gun 59 grade 11.
    const bool ungraded = std::ranges::count(gradeOfGun, gradeOfGun.front()) == guns && guns > grades;
    gunsByGrade.assign(grades, {});
    for (int gun = 0; gun < guns; ++gun) {
        if (ungraded) gradeOfGun[gun] = std::min(gun / fallbackGradeSize, grades - 1);
        gunsByGrade[gradeOfGun[gun]].push_back(gun);
    }
}

void GunGrades::buildPalettes() {
    const GunAssets assets = GunAssets::Instance() ? *GunAssets::Instance() : GunAssets();
    uiColors = buildPalette(&GradeInfoData::ui_color, assets.Degree_Colors);
    fxColors = buildPalette(&GradeInfoData::fx_color, assets.Fx_Degree_Colors);
    // Built after uiColors, its fallback. The cut to the table's length makes a higher grade clamp
    // to the last row's badge.
    badgeColors = buildPalette(&GradeInfoData::badge_color, uiColors);
    badgeColors.resize(rowCount<GradeInfo>());
}

int GunGrades::GradeOf(int gunNum) {
    return gunNum >= 0 && gunNum < std::ssize(gradeOfGun) ? gradeOfGun[gunNum] : 0;
}

const std::vector<int>& GunGrades::GunsOfGrade(int grade) {
    // Static because a reference to it is returned. A reference into the index lasts only until
    // the next rebuild.
    static const std::vector<int> none;
    return grade >= 0 && grade < std::ssize(gunsByGrade) ? gunsByGrade[grade] : none;
}

int GunGrades::RandomGunOfGrade(int grade) {
    return GradeSize(grade) > 0 ? GunsOfGrade(grade)[Random::range(0, GradeSize(grade))] : -1;
}

Sprite GunGrades::GetGunSprite(int gunNum) {
    const GunInfoData* row = GameRoot::LoadComplete() ? rowOf<GunInfo>(gunNum) : nullptr;
    return row ? AtlasManager::GetSprite(Atlas::Atlas_InGame, row->icon_key) : Sprite();
}

std::string GunGrades::gunName(int gunNum) {
    const GunInfoData* row = rowOf<GunInfo>(gunNum);
    return row ? shownName(row->name) : std::string();
}

std::string GunGrades::GradeName(int grade) {
    if (rowCount<GradeInfo>() == 0) return {};
    grade = std::clamp(grade, 0, rowCount<GradeInfo>() - 1);
    const GradeInfoData* row = rowOf<GradeInfo>(grade);
    if (row && !trim(row->grade_name).empty()) return shownName(trim(row->grade_name));

    // A nameless grade borrows the first word of its first gun's name; a name that starts with a
    // space is kept whole, as its first word would be empty.
    const std::string name = GradeSize(grade) > 0 ? gunName(GunsOfGrade(grade).front()) : std::string();
    if (trim(name).empty()) return {};
    return name.starts_with(' ') ? name : name.substr(0, name.find(' '));
}

std::string GunGrades::Gun_Type_str_return(GunType type) {
    const std::string_view name = enumName(type);
    return name.empty() ? std::string() : localize(fmt::format("Gun_{}", name));
}

std::string GunGrades::Gun_Type_str_return(int gunNum) {
    const GunInfoData* row = rowOf<GunInfo>(gunNum);
    return row ? Gun_Type_str_return(static_cast<GunType>(row->gun_type)) : std::string();
}

Color GunGrades::Degree_Color_return(int grade) {
    return clampedAt(uiColors, grade);
}

Color GunGrades::Fx_Degree_Color_return(int grade) {
    return clampedAt(fxColors, grade);
}

Color GunGrades::Badge_Degree_Color_return(int grade) {
    return clampedAt(badgeColors, grade);
}

} // namespace qv
