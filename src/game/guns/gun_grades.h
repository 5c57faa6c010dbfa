#pragma once

#include "engine/assets/sprite.h"

namespace qv {

enum class GunType;

// What the tables say about guns and grades, indexed at each balance refresh. Reached through GunSystem.
class GunGrades {
public:
    static int GunCount();
    static int GradeCount();
    // 0 for an unknown gun.
    static int GradeOf(int gunNum);
    static const std::vector<int>& GunsOfGrade(int grade);
    static int GradeSize(int grade) { return static_cast<int>(GunsOfGrade(grade).size()); }
    // -1 when the grade has no guns.
    static int RandomGunOfGrade(int grade);

    // Empty before boot and for an unknown gun.
    static Sprite GetGunSprite(int gunNum);
    // The names are in the current language.
    static std::string gunName(int gunNum);
    static std::string GradeName(int grade);
    static std::string Gun_Type_str_return(GunType type);
    static std::string Gun_Type_str_return(int gunNum);

    // Pets and fish use these too. The grade is clamped to the table.
    static Color Degree_Color_return(int grade);
    static Color Fx_Degree_Color_return(int grade);
    static Color Badge_Degree_Color_return(int grade);

protected:
    static void BuildGradeIndex();
    static void buildPalettes();
};

} // namespace qv
