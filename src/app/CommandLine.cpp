/*
 * Turns argv into values in two stages. Parse first walks the arguments and lets ReadOption store
 * the raw texts in each declared option, setting aside those that match none. TakeValues then
 * converts the stored texts and writes them through the flag pointers or the take callbacks.
 * Errors travel back as a Result whose outcome is not Run, and the first one found ends the parse.
 * The stored texts, the unexpected arguments and the help request stay in the object, so one
 * object serves one parse.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {
constexpr size_t NAME_COLUMN = 28;  // the help's names and values, before their text

// --name=VALUE on a switch: the words a player may type for yes and no, or a number (above 0 is yes).
std::optional<bool> FlagValue(const std::string& text) {
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    // The empty word counts as yes because ReadOption stores an empty text for a switch given
    // without a value.
    for (const char* yes : {"", "true", "on", "yes", "enable", "t", "y", "+"})
        if (word == yes) return true;
    for (const char* no : {"false", "off", "no", "disable", "f", "n", "-"})
        if (word == no) return false;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // No digits were read, so the text is neither a known word nor a number. Otherwise 1 gives
    // yes, while 0 and -3 give no.
    if (end == text.c_str()) return std::nullopt;
    return number > 0;
}

// After a list's first value, the arguments up to the next option are its values too ("-5" is a value).
bool LooksLikeValue(const std::string& arg) {
    // A lone dash and the empty text are values as well. "--" and "--name" are not, since their
    // second character is no digit, so they end a list.
    return arg.empty() || arg[0] != '-' || arg.size() == 1 || std::isdigit(static_cast<unsigned char>(arg[1]));
}
}  // namespace

CommandLine::CommandLine(std::string description, std::string program)
    : m_Description(std::move(description)), m_Program(std::move(program)) {}

// The returned reference points into a vector and holds until the next option is added. The
// callers fill in their remaining fields at once and do not keep it.
CommandLine::Option& CommandLine::Add(Kind kind, const std::string& name, const std::string& valueName,
                                      const std::string& help) {
    Option& option = m_Options.emplace_back();
    option.kind = kind;
    option.name = name;
    option.valueName = valueName;
    option.help = help;
    return option;
}

void CommandLine::AddFlag(const std::string& name, bool& target, const std::string& help) {
    Add(Kind::Flag, name, "", help).flag = &target;
}

void CommandLine::AddOption(const std::string& name, const std::string& valueName, const std::string& help, Step take,
                            Step check) {
    Option& option = Add(Kind::Option, name, valueName, help);
    option.take = std::move(take);
    option.check = std::move(check);
}

void CommandLine::AddList(const std::string& name, const std::string& valueName, const std::string& help, Step take) {
    Add(Kind::List, name, valueName, help).take = std::move(take);
}

// Needs at least one option added before it, as back() on an empty vector is undefined.
void CommandLine::Require() { m_Options.back().required = true; }

std::string CommandLine::CouldNotConvert(const std::string& name, const std::string& value) {
    return "Could not convert: " + name + " = " + value;
}

std::string CommandLine::Refused(const std::string& name, const std::string& why) { return name + ": " + why; }

std::optional<long long> CommandLine::WholeNumber(const std::string& text, long long low, long long high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an older ERANGE
    // would refuse a good number.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 0);
    // The end pointer must reach the end of the text, which refuses "12px". Both bounds are
    // allowed values themselves.
    if (errno == ERANGE || end != text.c_str() + text.size() || number < low || number > high) return std::nullopt;
    return number;
}

CommandLine::Option* CommandLine::Find(const std::string& name) {
    for (Option& option : m_Options)
        if (option.name == name) return &option;
    return nullptr;
}

// The attached text is what follows the equals sign, and is absent when the argument has none.
// Moving i past the arguments used here keeps Parse from reading them again as options.
bool CommandLine::ReadOption(Option& option, std::optional<std::string> attached, int argc, const char* const* argv,
                             int& i, Result& result) {
    if (option.kind == Kind::Flag) {
        // A switch never takes the next argument: in "--name off" the word off is left for Parse
        // to judge by itself.
        option.values.push_back(attached.value_or(""));
        return true;
    }
    // "--name=" fails here, but "--name" followed by an empty argument passes and stores the empty
    // text.
    if (attached ? attached->empty() : i + 1 >= argc) {
        result = {Outcome::WrongCount, Refused(option.name, "1 required " + option.valueName + " missing")};
        return false;
    }
    // The next argument is taken whatever it looks like, so "--out --icons" stores "--icons" as
    // the value of --out.
    option.values.push_back(attached ? *attached : std::string(argv[++i]));
    if (option.kind == Kind::List)
        while (i + 1 < argc && LooksLikeValue(argv[i + 1])) option.values.push_back(argv[++i]);
    return true;
}

// Expects at least one stored value. Targets are written as the values are read, so those of
// earlier options keep their new values when a later one is refused.
CommandLine::Result CommandLine::TakeValues(Option& option) const {
    auto refused = [](std::string problem) { return Result{Outcome::BadValue, std::move(problem)}; };
    switch (option.kind) {
        case Kind::Flag:
            for (const std::string& value : option.values) {
                const std::optional<bool> on = FlagValue(value);
                if (!on) return refused(CouldNotConvert(option.name, value));
                *option.flag = *on;  // the last one given wins
            }
            break;
        case Kind::Option:
            // Checking comes before counting: an option given twice with a bad value reports
            // BadValue, and WrongCount only if both values pass.
            if (option.check)
                for (const std::string& value : option.values)
                    if (std::string problem = option.check(value); !problem.empty()) return refused(problem);
            if (option.values.size() > 1)
                return {Outcome::WrongCount,
                        Refused(option.name, "At Most 1 required but received " + std::to_string(option.values.size()))};
            if (std::string problem = option.take(option.values.front()); !problem.empty()) return refused(problem);
            break;
        case Kind::List:
            for (const std::string& value : option.values)
                if (std::string problem = option.take(value); !problem.empty()) return refused(problem);
            break;
    }
    return {};
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    // The program name is settled before any return, so the usage line in Help can show it.
    if (m_Program.empty() && argc > 0) m_Program = argv[0];
    Result result;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded) {
            m_Unexpected.push_back(arg);
        } else if (arg == "--") {
            // The "--" itself is dropped, and everything after it counts as unexpected, even a
            // declared name.
            optionsEnded = true;
        } else if (arg.rfind("--", 0) == 0) {
            const size_t equals = arg.find('=');
            // Without an equals sign the position is npos, and substr then gives the whole
            // argument.
            const std::string name = arg.substr(0, equals);
            Option* option = Find(name);
            if (name == "--help") {
                m_HelpAsked = true;
            } else if (!option) {
                m_Unexpected.push_back(arg);
            } else if (!ReadOption(*option, equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1)),
                                   argc, argv, i, result)) {
                return result;
            }
        } else if (arg.rfind("-h", 0) == 0) {
            m_HelpAsked = true;  // -h, and -h run together with other letters
        } else {
            m_Unexpected.push_back(arg);
        }
    }
    // Values are read in the order the options are declared, whatever order they came in.
    for (Option& option : m_Options)
        if (!option.values.empty())
            if (Result taken = TakeValues(option); taken.outcome != Outcome::Run) return taken;
    // Help comes after the values but before the required options: --help alone works although
    // --out is missing, while a refused value is still reported in its place.
    if (m_HelpAsked) return {Outcome::Help, {}};
    for (const Option& option : m_Options)
        if (option.required && option.values.empty()) return {Outcome::Required, option.name + " is required"};
    if (!m_Unexpected.empty()) return {Outcome::Unexpected, UnexpectedLine()};
    return result;
}

std::string CommandLine::UnexpectedLine() const {
    std::string line = m_Unexpected.size() == 1 ? "The following argument was not expected:"
                                                : "The following arguments were not expected:";
    for (const std::string& arg : m_Unexpected) line += " " + arg;
    return line;
}

// The help text starts in column 30: two spaces, then the left part padded to 28. A left part of
// 28 characters or more puts the text on the next line, indented by the same 30.
std::string CommandLine::Row(const std::string& left, const std::string& help) const {
    std::string row = "  " + left;
    if (left.size() < NAME_COLUMN)
        row.append(NAME_COLUMN - left.size(), ' ');
    else
        row += "\n" + std::string(NAME_COLUMN + 2, ' ');
    return row + help + "\n";
}

std::string CommandLine::Help() const {
    std::string text = m_Description + "\nUsage: " + m_Program + " [OPTIONS]\n\nOptions:\n";
    text += Row("-h,--help", "Print this help message and exit");
    for (const Option& option : m_Options) {
        std::string left = option.name;
        if (!option.valueName.empty()) left += " " + option.valueName;
        if (option.kind == Kind::List) left += " ...";
        if (option.required) left += " REQUIRED";
        text += Row(left, option.help);
    }
    return text + "\n";
}
