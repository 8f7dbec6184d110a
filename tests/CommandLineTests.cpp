// The programs' command-line reader: how values are taken, in what order problems are told, and
// what --help shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// A reader with one option of each kind, like the game's own: a switch, a number given once
// (refusing negatives before the count), and a list of words.
struct Reader {
    bool loud = false;
    long count = 0;
    std::vector<std::string> words;
    std::string name;
    // Declared after the fields its options write to. The second text is the program name shown in
    // the usage line.
    CommandLine line{"Test tool.", "tool"};

    // The callbacks keep this, and the switch writes straight into loud, so a Reader must stay
    // where it was built: the options of a copy would still fill the first one. The order of the
    // calls counts too, as values are read and help is listed in it.
    Reader() {
        line.AddFlag("--loud", loud, "Say it loud");
        line.AddOption(
            "--count", "INT", "How many",
            [this](const std::string& text) {
                // WholeNumber gives nothing both for text that is no whole number and for one out
                // of range, so 1.5 and 1001 end in the same message. A callback returns an empty
                // string when the value is accepted.
                const auto number = CommandLine::WholeNumber(text, 0, 1000);
                if (!number) return CommandLine::CouldNotConvert("--count", text);
                count = static_cast<long>(*number);
                return std::string();
            },
            [](const std::string& text) {
                // Looks only for a leading minus. Text such as x passes here and is refused later,
                // when the first callback tries to read it.
                return text.rfind('-', 0) == 0 ? CommandLine::Refused("--count", "Value " + text + " must be 0 or more")
                                               : std::string();
            });
        line.AddList("--word", "WORD", "A word; may be repeated", [this](const std::string& text) {
            if (text == "bad") return CommandLine::Refused("--word", "not a word: " + text);
            words.push_back(text);
            return std::string();
        });
        line.AddOption("--name", "TEXT", "Who", [this](const std::string& text) {
            name = text;
            return std::string();
        });
    }
    CommandLine::Result Parse(std::vector<const char*> args) {
        // Parse expects the program's name first, as main gets it. There is no null after the last
        // argument, so only the count marks the end.
        args.insert(args.begin(), "tool");
        return line.Parse(static_cast<int>(args.size()), args.data());
    }
};
using Outcome = CommandLine::Outcome;
}  // namespace

TEST(CommandLine, ValuesAreTakenAsGivenInEitherForm) {
    Reader r;
    // -5 begins with a dash but is no option, so it stays in the list, while --loud ends the list.
    // The last --loud is the value of --name, so the switch was set by the first one alone.
    ASSERT_EQ(r.Parse({"--count=0x10", "--word", "a", "b", "-5", "--loud", "--name", "--loud"}).outcome, Outcome::Run);
    EXPECT_EQ(r.count, 16) << "numbers read as C reads them: 0x hexadecimal";
    EXPECT_EQ(r.words, (std::vector<std::string>{"a", "b", "-5"})) << "a list takes values up to the next option";
    EXPECT_TRUE(r.loud);
    EXPECT_EQ(r.name, "--loud") << "an option's one value is the next argument, whatever it looks like";

    Reader repeated;
    ASSERT_EQ(repeated.Parse({"--word=a", "b", "--word", "c"}).outcome, Outcome::Run);
    EXPECT_EQ(repeated.words, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CommandLine, ASwitchTakesYesOrNoAndTheLastOneWins) {
    struct Case {
        std::vector<const char*> args;
        bool loud;
    };
    // A switch with = and nothing after it counts as yes, and so does the number 2. The two cases
    // with a pair of arguments show the later one winning in both directions.
    const Case cases[] = {
        {{"--loud"}, true},          {{"--loud="}, true},          {{"--loud=OFF"}, false},
        {{"--loud=yes"}, true},      {{"--loud=0"}, false},        {{"--loud=-"}, false},
        {{"--loud=2"}, true},        {{"--loud", "--loud=false"}, false}, {{"--loud=no", "--loud"}, true},
    };
    for (const Case& c : cases) {
        Reader r;
        ASSERT_EQ(r.Parse(c.args).outcome, Outcome::Run) << c.args.back();
        EXPECT_EQ(r.loud, c.loud) << c.args.back();
    }
    Reader wrong;
    const CommandLine::Result result = wrong.Parse({"--loud=maybe"});
    EXPECT_EQ(result.outcome, Outcome::BadValue);
    EXPECT_EQ(result.message, "Could not convert: --loud = maybe");
}

// The cases together fix the order of the steps: a missing value, then the early check of each
// value, the count, the reading, help, and last the stray arguments. For instance, 1 and -2 for
// --count are one value too many, yet the refused -2 is told first.
TEST(CommandLine, EachProblemIsToldTheWayItWasBefore) {
    struct Case {
        std::vector<const char*> args;
        Outcome outcome;
        std::string message;
    };
    // Names must match in full and in case, so --lou and --Loud are strays. After -- everything is
    // a stray, even --help.
    const Case cases[] = {
        {{"--count"}, Outcome::WrongCount, "--count: 1 required INT missing"},
        {{"--count="}, Outcome::WrongCount, "--count: 1 required INT missing"},
        {{"--count", "1", "--count", "2"}, Outcome::WrongCount, "--count: At Most 1 required but received 2"},
        // Each value is checked before the count, and read after it.
        {{"--count", "1", "--count", "-2"}, Outcome::BadValue, "--count: Value -2 must be 0 or more"},
        {{"--count", "1.5"}, Outcome::BadValue, "Could not convert: --count = 1.5"},
        {{"--count", "1001"}, Outcome::BadValue, "Could not convert: --count = 1001"},
        {{"--count", "99999999999999999999999"}, Outcome::BadValue, "Could not convert: --count = 99999999999999999999999"},
        {{"--count", ""}, Outcome::BadValue, "Could not convert: --count = "},
        {{"--word", "a", "bad"}, Outcome::BadValue, "--word: not a word: bad"},
        // Options are read in the order they were declared, whatever order they came in.
        {{"--word", "bad", "--count", "x"}, Outcome::BadValue, "Could not convert: --count = x"},
        // A value given nothing to read stops the reading at once, before anything else is told.
        {{"--word", "bad", "--nope", "--name"}, Outcome::WrongCount, "--name: 1 required TEXT missing"},
        {{"--nope"}, Outcome::Unexpected, "The following argument was not expected: --nope"},
        {{"a", "--loud", "-x", "--Loud"}, Outcome::Unexpected, "The following arguments were not expected: a -x --Loud"},
        {{"--loud", "--", "--count", "3"}, Outcome::Unexpected, "The following arguments were not expected: --count 3"},
        {{"--lou"}, Outcome::Unexpected, "The following argument was not expected: --lou"},
        // Help is shown over arguments it does not know, but not over a refused value.
        {{"--nope", "--help"}, Outcome::Help, ""},
        {{"-hx"}, Outcome::Help, ""},
        {{"--help", "--count", "x"}, Outcome::BadValue, "Could not convert: --count = x"},
        {{"--", "--help"}, Outcome::Unexpected, "The following argument was not expected: --help"},
    };
    for (const Case& c : cases) {
        Reader r;
        const CommandLine::Result result = r.Parse(c.args);
        EXPECT_EQ(result.outcome, c.outcome) << c.args.front() << " ... " << c.args.back();
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(CommandLine, ARequiredOptionIsAskedForAfterHelpAndBeforeStrayArguments) {
    std::string out;
    CommandLine line{"Builder.", ""};
    line.AddOption("--out", "TEXT", "where", [&out](const std::string& text) {
        out = text;
        return std::string();
    });
    // Require takes no name; here it follows the only AddOption, and --out is the option it marks.
    line.Require();
    const char* stray[] = {"/bin/builder", "stray"};
    const CommandLine::Result missing = line.Parse(2, stray);
    // Both faults are present, a missing --out and a stray word, and only the missing option is
    // told.
    EXPECT_EQ(missing.outcome, Outcome::Required);
    EXPECT_EQ(missing.message, "--out is required");
    // Help is asked for after Parse, because the path in the usage line comes from the first
    // argument given there.
    EXPECT_NE(line.Help().find("Usage: /bin/builder [OPTIONS]"), std::string::npos) << "named after the program run";
    EXPECT_NE(line.Help().find("  --out TEXT REQUIRED         where\n"), std::string::npos) << line.Help();

    CommandLine asking{"Builder.", "builder"};
    asking.AddOption("--out", "TEXT", "where", [](const std::string&) { return std::string(); });
    asking.Require();
    const char* help[] = {"builder", "--help"};
    // --out is missing here as well, but asking for help comes first, so a player need not know
    // the required options to see them listed.
    EXPECT_EQ(asking.Parse(2, help).outcome, Outcome::Help);
}

TEST(CommandLine, HelpListsEveryOptionInItsColumn) {
    Reader r;
    // The whole text is compared, so a changed space fails too. Descriptions start after 30
    // characters: "--count INT" with its indent takes 13 and is padded with 17. The help option
    // comes first without the Reader having added it.
    EXPECT_EQ(r.line.Help(),
              "Test tool.\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "  -h,--help                   Print this help message and exit\n"
              "  --loud                      Say it loud\n"
              "  --count INT                 How many\n"
              "  --word WORD ...             A word; may be repeated\n"
              "  --name TEXT                 Who\n"
              "\n");
}
