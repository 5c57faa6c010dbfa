#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

class Define;

// Reads balance keys from `Define`, each by its rule, and remembers what it read, so that the content check
// knows every key the game reads and how.
class BalanceKeys {
public:
    enum class Rule {
        // A missing or unreadable value reads as 0 and replaces the built-in one, so it must be there.
        Int,
        Real,
        // Numbers separated by ';', expected in the table: a fault is logged and the values stay.
        Ints,
        Reals,
        // A missing or unreadable value leaves the built-in one in place.
        KeptInt,
        KeptReal,
        KeptInts,
        KeptReals,
    };
    struct Read {
        std::string key;
        Rule rule;
        std::size_t minCount = 1;
    };

    explicit BalanceKeys(const Define& define) : define_(define) {}

    int integer(std::string key);
    double real(std::string key);
    float single(std::string key) { return static_cast<float>(real(std::move(key))); }
    // Nothing when the list is missing, malformed or shorter than `minCount`; that is logged.
    std::optional<std::vector<int>> integers(std::string key, std::size_t minCount = 1);
    std::optional<std::vector<float>> reals(std::string key, std::size_t minCount = 1);

    std::optional<int> keptInteger(std::string key);
    std::optional<double> keptReal(std::string key);
    // Parsed as a float, so that a value beyond its range keeps the built-in one too.
    std::optional<float> keptSingle(std::string key);
    // Empty when the key is missing or any item is unreadable.
    std::vector<int> keptIntegers(std::string key);
    std::vector<float> keptReals(std::string key);
    // The text as stored, for a reader that parses it itself by `rule`.
    std::optional<std::string> keptText(std::string key, Rule rule);

    // A key read where it is used rather than at a refresh.
    void note(std::string key, Rule rule) { reads_.push_back({std::move(key), rule}); }

    const std::vector<Read>& reads() const { return reads_; }
    // Whether the text reads by the rule; a kept rule also takes a blank text, which reads as nothing.
    static bool readable(std::string_view text, Rule rule, std::size_t minCount = 1);
    static bool required(Rule rule) { return rule < Rule::KeptInt; }

private:
    const Define& define_;
    std::vector<Read> reads_;
};

} // namespace qv
