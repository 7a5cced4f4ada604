// The game on a copy of assets/ with one thing broken: it starts or goes on (or, where it
// cannot, refuses cleanly), says which file is at fault, never crashes, and leaves the
// player's save as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/reliability/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The source tree's own assets; the test copies them and breaks only the copy.
fs::path Assets() {
    return SourceDir() / "assets";
}
fs::path Replays() {
    return SourceDir() / "tests" / "replays";
}

// What a run on the broken copy must end with.
enum class Outcome {
    GoesOn,   // exit 0, every command answered, the final state as given
    Refuses,  // a clean refusal to start: this exit status, nothing of the game ran
};

struct Broken {
    std::string names;                 // the log must name this file
    std::vector<json> drive;           // commands after the home screen came up
    json finalState = json::object();  // subset of the last `state`
};

// One way to break the assets. `corrupt` is called inside the test, not while the table is built,
// because it needs the level name that the suite's set-up finds. `refusalStatus` is read only for
// Refuses.
struct Case {
    const char* name;
    Outcome outcome;
    int refusalStatus;
    std::function<Broken(const fs::path& assets)> corrupt;
};

// Throws on malformed text, so a typo in a command fails the test before the game is launched.
json Cmd(const std::string& text) {
    return json::parse(text);
}

// The template level 1 plays, as the untouched game reports it: found at test time, so the
// cases follow the catalogue.
std::string FirstLevel();

json ReadJson(const fs::path& file) {
    return json::parse(ReadText(file.string()));
}
void WriteJson(const fs::path& file, const json& j) {
    WriteText(file.string(), j.dump(2));
}

// Entering level 1 the way its tile does; a level that cannot load leaves the home screen up.
Broken EnterFirstLevel(const std::string& names, bool loads) {
    // `loads` says whether the level should survive the damage. If so, the final state must be
    // "Game" with the first level's template; if not, the game must still be in "Menu" after ten
    // frames.
    Broken s;
    s.names = names;
    s.drive = {Cmd(R"({"do": "level", "id": 1})"), Cmd(R"({"do": "wait", "frames": 10})")};
    s.finalState = {{"gameState", loads ? "Game" : "Menu"}};
    if (loads) s.finalState["curLevelTemplateName"] = FirstLevel();
    return s;
}

// Valid only once the suite's set-up has run; before that FirstLevel returns an empty string.
fs::path FirstLevelFile(const fs::path& assets) {
    return assets / "LevelV2" / (FirstLevel() + ".json");
}

// The first SVG file a template names as a sprite, searched depth first.
std::string FirstSvgSprite(const json& j, const fs::path& assets) {
    // Looks at an object's own "sprite" before going into its values. A sprite without an .svg
    // file of that name is passed over and the search goes on. The result is relative to the
    // assets folder, or empty if there is none.
    if (j.is_object()) {
        if (auto it = j.find("sprite"); it != j.end() && it->is_string()) {
            std::string p = it->get<std::string>();
            if (fs::exists(assets / (p + ".svg"))) return p + ".svg";
        }
        for (auto& [k, v] : j.items())
            if (auto s = FirstSvgSprite(v, assets); !s.empty()) return s;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (auto s = FirstSvgSprite(v, assets); !s.empty()) return s;
    }
    return {};
}

// Every "audioName" in a template set to `to`; how many there were.
int RenameSounds(json& j, const std::string& to) {
    // Changes the template in place. An "audioName" that isn't a string is left as it is and
    // searched like other values.
    int n = 0;
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "audioName" && v.is_string()) {
                v = to;
                ++n;
            } else {
                n += RenameSounds(v, to);
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) n += RenameSounds(v, to);
    }
    return n;
}

// The winning replay (not a gift or loss one) with the lowest level id whose level plays a sound.
fs::path SoundLevelReplay(const fs::path& assets, std::string* templateName) {
    // Starts above the level ids, so the first match replaces it. Directory order isn't fixed, and
    // taking the lowest id makes the choice the same on each run.
    int best = 1 << 30;
    fs::path pick;
    for (auto& e : fs::directory_iterator(Replays())) {
        std::string file = e.path().filename().string();
        // A second dot in the file name marks the gift and loss replays, so only names like
        // level.jsonl pass.
        if (e.path().extension() != ".jsonl" || file.find('.') != file.rfind('.')) continue;
        std::string name = e.path().stem().string();
        fs::path level = assets / "LevelV2" / (name + ".json");
        // A plain text search for the quoted key is enough here; the template isn't parsed.
        if (!fs::exists(level) || ReadText(level.string()).find("\"audioName\"") == std::string::npos)
            continue;
        // Only a level command with an id and no template override counts, as that one plays the
        // level under its own number.
        for (auto& c : ScriptCommands(e.path()))
            if (c.value("do", "") == "level" && c.contains("id") && !c.contains("template") &&
                c["id"].get<int>() < best) {
                best = c["id"].get<int>();
                pick = e.path();
                *templateName = name;
            }
    }
    // Empty when nothing matched, and then `templateName` is left untouched.
    return pick;
}

// Each name also becomes part of a test's name, so it must be unique and made of letters and
// digits. The entries that break the level template itself expect the home screen to stay; the
// others expect the game to go on into a level.
const Case kCases[] = {
    {"TruncatedLevelTemplate", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         fs::path f = FirstLevelFile(a);
         std::string text = ReadText(f.string());
         // Half the text leaves the outer object unclosed, so it can't parse as JSON.
         WriteText(f.string(), text.substr(0, text.size() / 2));
         return EnterFirstLevel("LevelV2/" + FirstLevel(), false);
     }},
    {"GarbageLevelTemplate", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         // The seed is fixed and the generator's sequence is set by the C++ standard, so the junk
         // is the same bytes on each run and platform.
         std::mt19937 rng(7);
         std::string junk;
         for (int i = 0; i < 4096; ++i) junk += char(rng() & 0xFF);
         WriteText(FirstLevelFile(a).string(), junk);
         return EnterFirstLevel("LevelV2/" + FirstLevel(), false);
     }},
    {"UnknownComponent", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         json j = ReadJson(FirstLevelFile(a));
         j["components"].push_back({{"type", "NoSuchComponent"}});
         WriteJson(FirstLevelFile(a), j);
         Broken s = EnterFirstLevel("LevelV2/" + FirstLevel(), false);
         // The log must also name the object and the component list. The index is left open, since
         // the new entry goes last and its number depends on how many components the template has.
         s.names += ": " + j.value("name", FirstLevel()) + ": components[";
         return s;
     }},
    {"UnknownField", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         json j = ReadJson(FirstLevelFile(a));
         j["components"][0]["fields"]["noSuchField"] = 1;
         WriteJson(FirstLevelFile(a), j);
         Broken s = EnterFirstLevel("LevelV2/" + FirstLevel(), false);
         // The field went into the first component, so the full index can be asked for here.
         s.names += ": " + j.value("name", FirstLevel()) + ": components[0]";
         return s;
     }},
    {"DanglingReference", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         json j = ReadJson(FirstLevelFile(a));
         // The template stays valid JSON and the named object is simply absent, so this is about
         // resolving references, not parsing.
         j["components"][0]["fields"]["posTarget"] = {{"ref", "noSuchObject"}};
         WriteJson(FirstLevelFile(a), j);
         Broken s = EnterFirstLevel("LevelV2/" + FirstLevel(), false);
         s.names += ": " + j.value("name", FirstLevel()) + ": components[0]";
         return s;
     }},
    {"MissingNestedTemplate", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         json j = ReadJson(FirstLevelFile(a));
         j["children"].push_back({{"name", "Ghost"}, {"template", "LevelV2/NoSuchPart"}});
         WriteJson(FirstLevelFile(a), j);
         // The name looked for is the level that asks for the part, not the missing part.
         return EnterFirstLevel("LevelV2/" + FirstLevel(), false);
     }},
    {"MissingLevelTemplate", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         fs::remove(FirstLevelFile(a));
         return EnterFirstLevel("LevelV2/" + FirstLevel(), false);
     }},
    {"LanguageFileRepeatsKeysAndLacksEquals", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         fs::path f = a / "Lang" / "English.txt";
         std::string text = ReadText(f.string());
         std::vector<std::string> lines;
         // Splits at newlines and keeps the last piece even without one. For "a\nb" the rounds
         // take [0,1) and [2,3), then i is 4, past the size of 3, and the loop ends.
         for (size_t i = 0, e; i <= text.size(); i = e + 1) {
             e = text.find('\n', i);
             if (e == std::string::npos) e = text.size();
             lines.push_back(text.substr(i, e - i));
         }
         // The first real entry: not empty, not a # comment, and with an equals sign. The file
         // must have one, as the result is used unchecked.
         auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
             return !l.empty() && l[0] != '#' && l.find('=') != std::string::npos;
         });
         std::string key = first->substr(0, first->find('='));
         // The line without an equals sign and the repeated key go right after the original entry,
         // so the key is already known when it comes again.
         lines.insert(first + 1, {"a line without an equals sign", key + "=the same key again"});
         std::string out;
         for (auto& l : lines) out += l + "\n";
         WriteText(f.string(), out);
         Broken s = EnterFirstLevel("Lang/English.txt", true);
         // Put in front, so the info panel is opened from the home screen before the level is
         // entered.
         s.drive.insert(s.drive.begin(),
                        Cmd(R"({"do": "call", "path": "#GameCtrl", "method": "ShowInfoPanel"})"));
         return s;
     }},
    {"TruncatedSvg", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         // A broken picture must not stop the level: the file is named in the log and the level
         // still loads.
         std::string svg = FirstSvgSprite(ReadJson(FirstLevelFile(a)), a);
         std::string text = ReadText((a / svg).string());
         WriteText((a / svg).string(), text.substr(0, text.size() / 3));
         return EnterFirstLevel(svg, true);
     }},
    {"GarbageSvg", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         std::string svg = FirstSvgSprite(ReadJson(FirstLevelFile(a)), a);
         // The junk comes first and the tag at the end is never closed, so there is no complete
         // element to find.
         WriteText((a / svg).string(), std::string(3000, '\x7f') + "<svg");
         return EnterFirstLevel(svg, true);
     }},
    {"MissingSound", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         std::string level;
         fs::path replay = SoundLevelReplay(a, &level);
         // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
         // returns a Broken.
         EXPECT_FALSE(replay.empty()) << "no replay of a level that plays a sound";
         fs::path f = a / "LevelV2" / (level + ".json");
         json j = ReadJson(f);
         RenameSounds(j, "NoSuchSound");
         WriteJson(f, j);
         Broken s;
         s.names = "Sound/NoSuchSound";
         // Waits for the home screen are left out of the replay, as the test's script already
         // begins with one. The rest is played to the end, so the level must still be won without
         // its sound.
         for (auto& c : ScriptCommands(replay))
             if (!(c.value("do", "") == "until" && c.contains("state") &&
                   c["state"].value("gameState", "") == "Menu"))
                 s.drive.push_back(c);
         s.finalState = {{"gameState", "GameOver"}, {"gameResult", true}};
         return s;
     }},
    {"GarbageMusic", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         // Found before the built-in sounds, so it stands in for them.
         fs::create_directories(a / "Sound");
         WriteText((a / "Sound" / "bgm1.wav").string(), "RIFF\x10\0\0\0WAVEjunkjunkjunk");
         return EnterFirstLevel("Sound/bgm1.wav", true);
     }},
    {"TruncatedAnimController", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         fs::path f = a / "Anim" / "Unit.json";
         std::string text = ReadText(f.string());
         // The name expected in the log has no extension, matching how the templates are named in
         // the other cases.
         WriteText(f.string(), text.substr(0, text.size() / 2));
         return EnterFirstLevel("Anim/Unit", true);
     }},
    {"NotJsonSpriteList", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         WriteText((a / "Art" / "sprites.json").string(), "sprites: [ this is not JSON");
         return EnterFirstLevel("Art/sprites.json", true);
     }},
    {"NotJsonSettings", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         // The built-in settings and start scene: the game still reaches its levels.
         WriteText((a / "Config" / "Settings.json").string(), "{\"screen\": \"1334x750\",");
         return EnterFirstLevel("Config/Settings.json", true);
     }},
    // The start scene goes on without the panel: its button opens nothing, the levels play.
    {"TruncatedPanelTemplate", Outcome::GoesOn, 0,
     [](const fs::path& a) {
         fs::path f = a / "UI" / "Panel" / "SettingPanel.json";
         std::string text = ReadText(f.string());
         WriteText(f.string(), text.substr(0, text.size() / 2));
         Broken s = EnterFirstLevel("UI/Panel/SettingPanel", true);
         // Both commands go ahead of the level ones: the button is tapped while the home screen is
         // up, and the state must still be "Menu" afterwards.
         s.drive.insert(s.drive.begin(), {Cmd(R"({"do": "tap", "path": "#StartPanel.button_setting"})"),
                                          Cmd(R"({"do": "expect", "state": {"gameState": "Menu"}})")});
         return s;
     }},
};

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

const Case& Find(const std::string& name) {
    for (auto& c : kCases)
        if (name == c.name) return c;
    // Reached only if a parameter isn't in the table; GoogleTest reports the exception as a
    // failure of that test.
    throw std::out_of_range(name);
}

// The prepared save and the first level's name are made once, by one run of the untouched game,
// and shared through the static pointers. The tests only read them: each works on its own copies
// of the save and the assets.
class BadAssets : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        // A failed assertion here leaves `player` null, and each test checks that first.
        ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary() << " is not built";
        dir = new TempDir;
        // A player's save with progress, keys, a hat and a muted music switch; every level
        // is already won, so playing one changes nothing.
        const std::string prep = *dir / "prep.jsonl";
        WriteText(prep, R"({"do": "until", "state": {"gameState": "Menu"}, "timeout": 30})"
                        "\n"
                        R"({"do": "call", "path": "#GameCtrl", "method": "AddKey", "arg": 4})"
                        "\n"
                        R"({"do": "call", "path": "#GameCtrl", "method": "AddHaveHats", "arg": 2})"
                        "\n"
                        R"({"do": "call", "path": "#GameCtrl", "method": "SetCurHat", "arg": 2})"
                        "\n"
                        R"({"do": "call", "path": "#SoundManager", "method": "StopMusic"})"
                        "\n"
                        R"({"do": "wait", "frames": 1})"
                        "\n"
                        R"({"do": "store_set", "key": "CurGameLevel", "int": 56})"
                        "\n"
                        R"({"do": "level", "id": 1})"
                        "\n"
                        R"({"do": "quit"})"
                        "\n");
        GameLaunch l = HeadlessGame(*dir / "player.db", *dir / "data");
        // The preparing run takes its commands from a script file, while the tests below feed
        // theirs through standard input.
        l.args.insert(l.args.end(), {"--script", prep});
        l.stderrFile = *dir / "prep.err";
        GameProcess game(l);
        GameExit e = game.Wait(120);
        ASSERT_TRUE(e.exited && e.code == 0) << e.Describe() << "\n" << Tail(ReadText(*dir / "prep.err"), 20);
        // Answers come one per command, counted from 0, so index 7 is the reply to the eighth
        // command, `level`. Adding or removing a command before it moves this number.
        firstLevel = new std::string(json::parse(game.Lines().at(7))["value"]["template"].get<std::string>());
        auto s = ReadSave(*dir / "player.db");
        ASSERT_TRUE(s.has_value());
        // Proves that the preparation reached the save; two saves without progress would compare
        // equal and show nothing.
        ASSERT_EQ(s->count("GAME_KEY_COUNT"), 1u);
        player = new std::map<std::string, json>(*s);
    }
    static void TearDownTestSuite() {
        delete player;
        delete firstLevel;
        delete dir;
        // Cleared as well as freed, so FirstLevel returns an empty string again and the suite can
        // be set up anew when tests are repeated.
        player = nullptr;
        firstLevel = nullptr;
        dir = nullptr;
    }

public:
    // Public because FirstLevel, a free function, reads the name from outside the class.
    static TempDir* dir;
    static std::map<std::string, json>* player;
    static std::string* firstLevel;
};

TempDir* BadAssets::dir = nullptr;
std::map<std::string, json>* BadAssets::player = nullptr;
std::string* BadAssets::firstLevel = nullptr;

std::string FirstLevel() {
    return BadAssets::firstLevel ? *BadAssets::firstLevel : std::string();
}

std::string Show(const std::map<std::string, json>& s) {
    // JSON objects keep their keys sorted, so equal saves give equal text, and a mismatch prints
    // both in full.
    json j = json::object();
    for (auto& [k, v] : s) j[k] = v;
    return j.dump();
}

TEST_P(BadAssets, NamesTheFileNeverCrashesAndKeepsTheSave) {
    ASSERT_NE(player, nullptr);
    const Case& c = Find(GetParam());
    // A folder of its own for each case, so damage from one can't reach another.
    TempDir run;
    const fs::path assets = run.path() / "assets";
    fs::copy(Assets(), assets, fs::copy_options::recursive);
    Broken setup = c.corrupt(assets);
    // An empty name would be found in any log, and the check for it would pass without meaning.
    ASSERT_FALSE(setup.names.empty());
    fs::copy_file(*dir / "player.db", run / "save.db");

    std::string script;
    script += R"({"do": "until", "state": {"gameState": "Menu"}, "timeout": 30})"
              "\n";
    for (auto& cmd : setup.drive) script += cmd.dump() + "\n";
    // The state query comes second to last and quit last; the checks below rely on these places.
    script += R"({"do": "state"})"
              "\n"
              R"({"do": "quit"})"
              "\n";
    WriteText(run / "drive.jsonl", script);

    // The driver on standard input answers every line, failures included, and goes on.
    GameLaunch l = HeadlessGame(run / "save.db", run / "data");
    // Points the game at the broken copy instead of the source tree's assets.
    l.env["LOO_ASSETS"] = assets.string();
    l.stdinFile = run / "drive.jsonl";
    l.stderrFile = run / "err";
    GameProcess game(l);
    GameExit e = game.Wait(UnderSanitizer() ? 300 : 120);
    const std::string log = ReadText(run / "err");
    // Attaches the case, how the game ended and the last 15 log lines to the failures reported
    // from here on.
    SCOPED_TRACE(std::string(c.name) + ": " + e.Describe() + "\nlog tail:\n" + Tail(log, 15));

    ASSERT_TRUE(e.exited) << "the game crashed";
    EXPECT_FALSE(HasSanitizerReport(log));
    EXPECT_NE(log.find(setup.names), std::string::npos) << "no log line names " << setup.names;

    if (c.outcome == Outcome::Refuses) {
        EXPECT_EQ(e.code, c.refusalStatus);
        // A refusal must come before the first command is read, so even the opening wait gets no
        // reply.
        EXPECT_TRUE(game.Lines().empty()) << "the game answered commands it should not have started for";
    } else {
        EXPECT_EQ(e.code, 0);
        // The home screen came up, the driven part answered, and the game still answers.
        ASSERT_EQ(game.Lines().size(), setup.drive.size() + 3);
        EXPECT_TRUE(json::parse(game.Lines().front())["ok"].get<bool>()) << game.Lines().front();
        // The reply before quit's is the one to the state query.
        json last = json::parse(game.Lines()[game.Lines().size() - 2]);
        ASSERT_TRUE(last["ok"].get<bool>()) << last.dump();
        // Only the listed keys are compared; others in the state may have any value.
        for (auto& [k, v] : setup.finalState.items())
            EXPECT_EQ(last["value"][k], v) << k << " in " << last["value"].dump();
    }

    auto after = ReadSave(run / "save.db");
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(BrokenSaves(run / "save.db").empty());
    // Compares the whole save, so a changed, missing or added key fails the case, even when the
    // game otherwise went on as expected.
    EXPECT_EQ(Show(*after), Show(*player));
}

// The table is the single list of cases: a new entry there becomes a test without further steps,
// for example one ending in /TruncatedSvg.
std::vector<std::string> AllCases() {
    std::vector<std::string> out;
    for (auto& c : kCases) out.push_back(c.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Corrupted, BadAssets, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace loo::test
