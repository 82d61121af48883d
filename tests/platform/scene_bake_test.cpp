/*
 * Checks that a scene read from its bake equals the one parsed from YAML, and that a stale,
 * damaged or foreign bake gives way to the YAML. The shipped content is loaded with and without
 * its bake, and the two object trees are compared as text. The other tests mostly fill a small
 * temp folder, bake it, alter a source or the bake, then load the scene. They look at the texts it
 * shows and at parsedFiles, which tells how it was read. Baking has to come before a source is
 * altered, since a bake stands only for the sources it was made from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "content/record_types.h"
#include "content/records.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/engine_types.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/scene_bake.h"
#include "platform/scene_loader.h"
#include "support/fakes.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored, which the bake tests need. A file that can't be
// opened reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A content folder in a temp directory.
class Folder {
public:
    // The process id keeps test runs side by side apart. Within one process a name belongs to one
    // live Folder at a time, because building a second would wipe the first one's files.
    explicit Folder(const std::string& name)
        : dir_(fs::temp_directory_path() / ("kq-bake-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Folder() { fs::remove_all(dir_); }
    // Replaces a file that is already there. The stream is a temporary, so the text is flushed and
    // the file closed by the end of the statement, before a bake or load reads it.
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    // Returns a message for each file left out of the bake. An empty string from SceneBake::write
    // means success; anything else fails the test, but the list is still returned.
    std::vector<std::string> bake() const {
        std::vector<std::string> leftOut;
        EXPECT_EQ(kq::SceneBake::write(dir_, leftOut), "");
        return leftOut;
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// --- the shipped content -----------------------------------------------------------------------------------------

void describeObject(const kq::Object& o, const kq::Registry& registry, std::ostream& out) {
    // An object is written before its children, and those in their stored order, so a change of
    // order shows up as a difference too. Numbers have the stream's default six significant
    // digits.
    const kq::RectLayout& l = o.layout;
    out << o.path() << (o.shownSelf() ? " shown" : " hidden") << " anchors " << l.anchorMin.x << ',' << l.anchorMin.y
        << ' ' << l.anchorMax.x << ',' << l.anchorMax.y << " pivot " << l.pivot.x << ',' << l.pivot.y << " pos "
        << l.anchoredPosition.x << ',' << l.anchoredPosition.y << " size " << l.size.x << ',' << l.size.y << " scale "
        << l.localScale.x << ',' << l.localScale.y << ',' << l.localScale.z << '\n';
    for (const auto& c : o.components()) {
        // typeid on the dereferenced component gives its actual type, not the base. A type the
        // registry doesn't know prints as "?" without fields, but the casts below still apply to
        // it.
        const kq::TypeInfo* type = registry.find(typeid(*c));
        out << "  " << (type ? type->name : "?") << '\n';
        if (type != nullptr) {
            for (const auto& field : type->fields) {
                const kq::FieldView v = field.view(c.get());
                out << "    " << field.name << " = " << v.text;
                // Objects are written by path, because addresses differ from one load to the next.
                for (const kq::Object* r : v.objects) out << " ->" << (r ? r->path() : "null");
                out << '\n';
            }
        }
        // These casts add what the components hold beside the fields listed by the registry.
        // Assets go in by path or name for the same reason as objects, with "-" where there is
        // none.
        if (auto* label = dynamic_cast<const kq::Label*>(c.get())) {
            out << "    text " << label->text() << " font " << (label->font() ? label->font()->path : "-") << '\n';
        }
        if (auto* image = dynamic_cast<const kq::Image*>(c.get())) {
            out << "    sprite " << (image->sprite() ? image->sprite()->path : "-") << " material "
                << (image->material() ? image->material()->name : "-") << '\n';
        }
        if (auto* button = dynamic_cast<const kq::Button*>(c.get())) {
            for (const auto& a : button->onClick) out << "    click " << a.description << '\n';
        }
        if (auto* player = dynamic_cast<const kq::ClipPlayer*>(c.get())) {
            for (const kq::Clip* clip : player->clips()) {
                out << "    clip " << clip->name << ' ' << clip->duration << (clip->loop ? " loop" : "") << '\n';
                for (const auto& t : clip->tracks) {
                    out << "      track " << t.path << ' ' << static_cast<int>(t.property) << (t.smooth ? " smooth" : "");
                    for (const auto& k : t.keys) out << " [" << k.time << ' ' << k.value[0] << ' ' << k.value[1] << ' ' << k.value[2] << ' ' << k.value[3] << ']';
                    out << '\n';
                }
                for (const auto& e : clip->events) {
                    out << "      event " << e.time << ' ' << e.target << ' ' << e.component << '.' << e.operation << ' ' << e.argument << '\n';
                }
            }
        }
    }
    for (const auto& child : o.children()) describeObject(*child, registry, out);
}

// The text of a loaded tree, and how many YAML files were parsed for it; zero means the bake
// supplied everything.
struct Loaded {
    std::string scene;
    std::size_t parsedFiles = 0;
};

Loaded loadShipped(const fs::path& dataDir, bool preparse) {
    kq::Registry registry;
    kavren::app::registerGameTypes(registry);
    kqtest::World w(dataDir);
    // The preparse has to exist before the loader, which takes it over. A null pointer means
    // nothing was started ahead.
    auto early = preparse ? std::make_unique<kq::ScenePreparse>(dataDir, "scenes/main.yaml") : nullptr;
    kq::SceneLoader loader(registry, *w.scene, std::move(early));
    loader.load("scenes/main.yaml");
    std::ostringstream out;
    // The tree belongs to the local world, so it is turned into text before that world goes.
    describeObject(w.scene->root(), registry, out);
    return {out.str(), loader.parsedFiles()};
}

TEST(SceneBake, TheBuildBakesEveryShippedYamlFileAsItParses) {
    const auto bake = kq::SceneBake::open(KQ_BUNDLED_DATA);
    ASSERT_NE(bake, nullptr) << "the build's content has no bake that stands for it";
    std::vector<std::string> yamlFiles;
    for (const auto& e : fs::recursive_directory_iterator(KQ_BUNDLED_DATA)) {
        if (e.path().extension() == ".yaml") yamlFiles.push_back(fs::relative(e.path(), KQ_BUNDLED_DATA).generic_string());
    }
    // A directory walk has no fixed order. Sorting gives the order in which the bake must list its
    // sources for the last comparison to hold.
    std::sort(yamlFiles.begin(), yamlFiles.end());
    std::vector<std::string> baked;
    for (const auto& s : bake->sources()) {
        baked.push_back(s.name);
        // Parses the file as it is on disk now, so a bake left over from older content would fail
        // here.
        kq::YamlParse fresh = kq::parseYaml(readAll(fs::path(KQ_BUNDLED_DATA) / s.name));
        ASSERT_TRUE(fresh.document) << s.name;
        EXPECT_TRUE(*fresh.document == *s.document) << s.name;
    }
    // Comparing whole lists catches a file missing from the bake as well as one listed twice or no
    // longer there.
    EXPECT_EQ(baked, yamlFiles);
}

TEST(SceneBake, TheShippedSceneIsTheSameBakedAndParsed) {
    // The same content beside no bake: the YAML copied, everything else linked.
    Folder plain("shipped");
    for (const auto& e : fs::recursive_directory_iterator(KQ_BUNDLED_DATA)) {
        const fs::path rel = fs::relative(e.path(), KQ_BUNDLED_DATA);
        if (e.is_directory()) {
            // The walk reaches a directory before what is in it, so the parent exists by the time
            // a file is copied or linked.
            fs::create_directories(plain.dir() / rel);
        } else if (e.path().extension() == ".yaml") {
            fs::copy_file(e.path(), plain.dir() / rel);
        } else if (rel != kq::SceneBake::kFileName) {
            // The bake is the one file that gets neither copy nor link; without it the loader has
            // to parse.
            fs::create_symlink(e.path(), plain.dir() / rel);
        }
    }
    const Loaded parsed = loadShipped(plain.dir(), false);
    // These two lower bounds make sure the comparison below means something: two empty trees would
    // be equal as well.
    EXPECT_GE(parsed.parsedFiles, 10u);
    EXPECT_GT(std::count(parsed.scene.begin(), parsed.scene.end(), '\n'), 1000);
    for (bool preparse : {false, true}) {
        SCOPED_TRACE(preparse ? "started ahead" : "loaded at once");
        const Loaded baked = loadShipped(KQ_BUNDLED_DATA, preparse);
        EXPECT_EQ(baked.parsedFiles, 0u);
        EXPECT_EQ(baked.scene, parsed.scene);
        // Starting ahead must not change the result for parsed content either, not just for baked.
        EXPECT_EQ(loadShipped(plain.dir(), preparse).scene, parsed.scene);
    }
}

// --- a small folder ----------------------------------------------------------------------------------------------

struct Holder : kq::Component {
    // The scene gives this field the path of a bank file, and loading fills it with that file's
    // records.
    std::vector<kavren::QuestionList> questions;
};

kq::Registry smallRegistry() {
    kq::Registry r;
    kq::registerEngineTypes(r);
    kavren::registerRecordTypes(r);
    r.component<Holder>("Holder").field("questions", &Holder::questions);
    return r;
}

// Loading the small scene takes three files: this one, the title it includes and the bank it
// names. That is the 3 expected of parsedFiles wherever the bake is not used.
const char* kMain = R"(reference: [1080, 1920]
objects:
  - include: scenes/title.yaml
  - name: Game
    components:
      - type: Holder
        questions: banks/q.yaml
)";
// "Old" here and "Ardan" in the bank are the words that tests replace and load reports back.
const char* kTitle = "objects:\n  - name: Title\n    components: [{type: Label, text: \"Old\"}]\n";
const char* kBank = R"(type: QuestionList
records:
  - persImage: pictures/a.png
    answers: ["Ardan", "Belis", "Corvo", "Dune"]
)";

void fill(const Folder& f) {
    f.write("scenes/main.yaml", kMain);
    f.write("scenes/title.yaml", kTitle);
    f.write("banks/q.yaml", kBank);
    // Neither the scene nor its include refers to this file. It goes into the bake but isn't
    // parsed in a load, so a test can change a source without changing the scene.
    f.write("banks/spare.yaml", "type: QuestionList\nrecords: []\n");
    f.write("pictures/a.png", "PNG");
}

// What a player would see of the small scene, and how it was read.
struct Seen {
    std::string title;
    std::string firstAnswer;
    std::size_t parsedFiles = 0;
};

Seen load(const Folder& f, bool preparse = false) {
    const kq::Registry registry = smallRegistry();
    kqtest::World w(f.dir());
    auto early = preparse ? std::make_unique<kq::ScenePreparse>(f.dir(), "scenes/main.yaml") : nullptr;
    kq::SceneLoader loader(registry, *w.scene, std::move(early));
    loader.load("scenes/main.yaml");
    const auto* holder = w.scene->find("Game")->get<Holder>();
    // Both texts are copied out before the world is destroyed. The at call throws if the bank came
    // out empty.
    return {w.scene->find("Title")->get<kq::Label>()->text(), holder->questions.at(0).answers[0], loader.parsedFiles()};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Throwing keeps an edit from silently becoming no edit when the sample text changes. Only the
    // first occurrence is replaced.
    if (at == std::string::npos) throw std::logic_error("no \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

TEST(SceneBake, AFolderWithAFreshBakeLoadsWithoutParsing) {
    Folder f("fresh");
    fill(f);
    // An empty list means every file was baked, the bank without records included.
    EXPECT_TRUE(f.bake().empty());
    for (bool preparse : {false, true}) {
        const Seen s = load(f, preparse);
        EXPECT_EQ(s.title, "Old");
        EXPECT_EQ(s.firstAnswer, "Ardan");
        EXPECT_EQ(s.parsedFiles, 0u);
    }
}

// One edit made after baking, with the two texts the scene must show afterwards. The name serves
// as the folder's name and as the trace label.
struct Change {
    const char* name;
    std::function<void(const Folder&)> apply;
    const char* title;
    const char* firstAnswer;
};

TEST(SceneBake, ASourceChangedAfterBakingIsNoticedAndWhatItNowSaysWins) {
    // The first edit swaps three letters for three, so the file's length can't give it away. The
    // last one leaves both texts as they were, yet must still put the bake out of use.
    const Change changes[] = {
        {"sameSize", [](const Folder& f) { f.write("scenes/title.yaml", replaced(kTitle, "Old", "New")); }, "New", "Ardan"},
        {"longer", [](const Folder& f) { f.write("scenes/title.yaml", replaced(kTitle, "Old", "Newer")); }, "Newer", "Ardan"},
        {"bank", [](const Folder& f) { f.write("banks/q.yaml", replaced(kBank, "Ardan", "Arden")); }, "Old", "Arden"},
        {"unusedRemoved", [](const Folder& f) { fs::remove(f.dir() / "banks/spare.yaml"); }, "Old", "Ardan"},
    };
    for (const auto& c : changes) {
        for (bool preparse : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (preparse ? ", started ahead" : ""));
            // Each pass gets a new folder, because an edit from the pass before would otherwise
            // end up in this bake.
            Folder f(c.name);
            fill(f);
            f.bake();
            c.apply(f);
            const Seen s = load(f, preparse);
            EXPECT_EQ(s.title, c.title);
            EXPECT_EQ(s.firstAnswer, c.firstAnswer);
            EXPECT_EQ(s.parsedFiles, 3u);  // one change and the bake stands for nothing
        }
    }
}

// Every way a bake's bytes can go wrong ends in "no bake", never in a crash or in a document read out of bounds.
TEST(SceneBake, EveryTruncationAndEveryFlippedByteOfABakeIsTurnedAway) {
    Folder f("bytes");
    fill(f);
    f.bake();
    const std::string bytes = readAll(f.dir() / kq::SceneBake::kFileName);
    // The untouched bytes must decode, or the null results below would prove nothing.
    ASSERT_NE(kq::SceneBake::decode(bytes), nullptr);
    // Runs from no bytes at all to one byte short of the whole, so the complete bake is never
    // among the cuts.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(kq::SceneBake::decode(std::string_view(bytes).substr(0, n)), nullptr) << "cut at " << n;
    }
    // A single byte too many is refused as well, so the length has to match exactly.
    EXPECT_EQ(kq::SceneBake::decode(bytes + '\0'), nullptr);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string spoiled = bytes;
        // XOR with 0x10 turns over exactly one bit, so the byte is certain to differ from the
        // original.
        spoiled[at] = static_cast<char>(spoiled[at] ^ 0x10);
        EXPECT_EQ(kq::SceneBake::decode(spoiled), nullptr) << "flipped at " << at;
    }
}

TEST(SceneBake, ADamagedForeignOrOtherVersionBakeFallsBackToTheYaml) {
    Folder source("versions");
    fill(source);
    source.bake();
    const std::string good = readAll(source.dir() / kq::SceneBake::kFileName);
    // The list goes into a vector of its own, so that it can be encoded again further down.
    std::vector<kq::SceneBake::Source> sources = kq::SceneBake::decode(good)->sources();
    std::string truncated = good.substr(0, good.size() / 2);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 1);
    // The first four are not whole bakes. The last is encoded in full from good sources and
    // differs in its version number, one above the current one.
    const std::pair<const char*, std::string> bakes[] = {
        {"empty", ""},
        {"foreign", "\x89PNG\r\n\x1a\n not a bake at all"},
        {"truncated", truncated},
        {"flipped", flipped},
        {"newerVersion", kq::SceneBake::encode(sources, kq::SceneBake::kVersion + 1)},
    };
    for (const auto& [name, bytes] : bakes) {
        SCOPED_TRACE(name);
        Folder f(name);
        fill(f);
        // bake() is not called for this folder, so these bytes are the only bake the loader can
        // find.
        f.write(kq::SceneBake::kFileName, bytes);
        EXPECT_EQ(kq::SceneBake::open(f.dir()), nullptr);
        const Seen s = load(f);
        EXPECT_EQ(s.title, "Old");
        EXPECT_EQ(s.firstAnswer, "Ardan");
        EXPECT_EQ(s.parsedFiles, 3u);
    }
    // The same sources re-encoded at this version stand for the folder again: the version was what turned it away.
    Folder same("sameVersion");
    fill(same);
    // This bake comes from the sources of another folder. It is accepted because both were filled
    // with the same files, so a bake isn't tied to the place it was made in.
    same.write(kq::SceneBake::kFileName, kq::SceneBake::encode(sources));
    EXPECT_NE(kq::SceneBake::open(same.dir()), nullptr);
}

TEST(SceneBake, ABakeNamingAPathOutsideTheFolderIsTurnedAway) {
    Folder f("outside");
    fill(f);
    f.bake();
    std::vector<kq::SceneBake::Source> sources = kq::SceneBake::open(f.dir())->sources();
    // Two of these climb out, one is absolute and one is empty. "scenes/../../x.yaml" starts
    // inside the folder and then goes up two levels, so looking at the start of a name is not
    // enough.
    for (const char* name : {"../main.yaml", "/content/x.yaml", "scenes/../../x.yaml", ""}) {
        auto spoiled = sources;
        spoiled.front().name = name;
        EXPECT_EQ(kq::SceneBake::decode(kq::SceneBake::encode(spoiled)), nullptr) << name;
    }
}

TEST(SceneBake, AFileThatDoesNotParseIsLeftOutAndReportedAtLoadAsEver) {
    Folder f("broken");
    fill(f);
    f.write("banks/q.yaml", replaced(kBank, "\"Dune\"]", "\"Dune\""));
    const std::vector<std::string> leftOut = f.bake();
    const std::string complaint = "did not find expected ',' or ']', while parsing a flow sequence from line 4";
    EXPECT_EQ(leftOut, std::vector<std::string>{"banks/q.yaml:5: " + complaint});
    // A file that doesn't parse leaves the bake valid for the others.
    ASSERT_NE(kq::SceneBake::open(f.dir()), nullptr);
    try {
        load(f);
        // Records a failure if load returns normally; without it, a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "loaded";
    } catch (const kq::ContentError& e) {
        EXPECT_EQ(e.what(), "banks/q.yaml:5: expected well-formed YAML, found " + complaint);
    }
    // Mended in place, the bank is parsed; the bake still stands for the rest.
    f.write("banks/q.yaml", kBank);
    const Seen s = load(f);
    EXPECT_EQ(s.firstAnswer, "Ardan");
    // The title and main scene still come from the bake. Had the bank been in it, this edit would
    // have put the whole bake out of use and the count would be 3.
    EXPECT_EQ(s.parsedFiles, 1u);
}

}  // namespace
