#pragma once

#include "base/fields.h"

namespace qv {

enum class DisplayOption {
    None = 0,
    AddSeparatorsBeforeDecimalPoint = 1,
    AddSeparatorsAfterDecimalPoint = 2,
    ForceScientificNotationOrUnit = 4,
    KeepZerosAfterDecimalPoint = 8,
    Everything = 15,
};
ENUM_NAMES(DisplayOption, None, AddSeparatorsBeforeDecimalPoint, AddSeparatorsAfterDecimalPoint,
           ForceScientificNotationOrUnit, KeepZerosAfterDecimalPoint, Everything)

constexpr DisplayOption operator|(DisplayOption a, DisplayOption b) {
    return static_cast<DisplayOption>(static_cast<int>(a) | static_cast<int>(b));
}

// The default is the invariant culture.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

// The two separators with a ';' between them: ",;." for a decimal comma.
void parseField(NumberCulture& value, std::string_view text, FieldContext&);

// How a Vexnum is written. Of each list of marks the first is written and all are read.
struct Configuration {
    enum class NumberFormat { Manual, Culture };

    int maxDisplayedDigits = 8;
    // Entry i stands for 1000^(i + 1).
    std::vector<std::string> unitsList{"k", "M", "G", "T", "P", "E", "Z", "Y"};
    DisplayOption displayOptions = DisplayOption::AddSeparatorsBeforeDecimalPoint;
    NumberFormat numberFormatType = NumberFormat::Manual;
    std::vector<std::string> decimalPoints{"."};
    std::vector<std::string> separations{","};
    std::vector<std::string> exponents{"e", "E"};
    NumberCulture culture;
    FIELDS(maxDisplayedDigits, unitsList, displayOptions, numberFormatType, decimalPoints, separations,
           exponents, culture)

    // The defaults, until the boot assigns what it has loaded.
    static Configuration& Instance();

    // Logs the first violation.
    static bool AreUnitsValid(const std::vector<std::string>* unitsList);
};
ENUM_NAMES(Configuration::NumberFormat, Manual, Culture)

} // namespace qv
