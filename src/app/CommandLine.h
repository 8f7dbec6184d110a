#pragma once
// The options a program takes on its command line: declared once with their help text, parsed,
// and explained by --help. Small on purpose: it runs once, at start, and should cost no more than
// the few options it reads.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    // What a step answers about one value: empty when it is fine, else the whole line to show.
    using Step = std::function<std::string(const std::string& value)>;

    // How a parse ended.
    enum class Outcome {
        Run,         // every option read: go on
        Help,        // --help was asked for: show Help()
        WrongCount,  // an option with no value after it (last, or --name=), or one given twice
        Required,    // a required option was not given
        BadValue,    // a value was refused
        Unexpected,  // an argument names no option
    };
    struct Result {
        Outcome outcome = Outcome::Run;
        std::string message;  // what went wrong, one line; empty unless the outcome is an error
    };

    // `program` is the name the usage line shows; empty: the first argument's.
    CommandLine(std::string description, std::string program);

    // A switch: --name alone sets it, --name=VALUE sets it to a yes or no (true, off, 1, 0...).
    void AddFlag(const std::string& name, bool& target, const std::string& help);
    // An option with one value, given at most once. `check` (may be empty) looks at each value as
    // it was given, before the count; `take` reads the one value into its place.
    void AddOption(const std::string& name, const std::string& valueName, const std::string& help, Step take,
                   Step check = {});
    // An option with one value or more, which may also be repeated: each value goes to `take` in turn.
    void AddList(const std::string& name, const std::string& valueName, const std::string& help, Step take);
    // The last option added must be given.
    void Require();

    Result Parse(int argc, const char* const* argv);
    std::string Help() const;

    // The lines a refused value shows.
    static std::string CouldNotConvert(const std::string& name, const std::string& value);
    static std::string Refused(const std::string& name, const std::string& why);
    // A whole number in the text (decimal, 0x hexadecimal or 0 octal), within [low, high].
    static std::optional<long long> WholeNumber(const std::string& text, long long low, long long high);

private:
    enum class Kind { Flag, Option, List };
    struct Option {
        Kind kind = Kind::Flag;
        std::string name;       // with its dashes: --frames
        std::string valueName;  // what the help calls its value: INT, FILE.png...
        std::string help;
        Step take, check;
        bool* flag = nullptr;
        bool required = false;
        std::vector<std::string> values;  // as given, in order
    };

    Option& Add(Kind kind, const std::string& name, const std::string& valueName, const std::string& help);
    Option* Find(const std::string& name);
    // Reads the option at argv[i] (and its values); false with `result` set when it cannot.
    bool ReadOption(Option& option, std::optional<std::string> attached, int argc, const char* const* argv, int& i,
                    Result& result);
    Result TakeValues(Option& option) const;
    std::string UnexpectedLine() const;
    std::string Row(const std::string& left, const std::string& help) const;

    std::string m_Description;
    std::string m_Program;
    std::vector<Option> m_Options;
    std::vector<std::string> m_Unexpected;
    bool m_HelpAsked = false;
};
