// The story engine on the benchmark story: `bench_story MODEL.json [--plays N] [--seed S] [--loads N]`.
// Exports the model to our scene format, then plays it headless through the real scene reader,
// builder, frame loop, commands and dialogs: at every menu the picker of the benchmark material
// presses option next() % count (mulberry32(seed + play)). Prints, per play, the reference
// walker's line, then the load, first-line, lines/s, peak memory and save/restore figures, and
// a play resumed from the record taken at the first block start past half its lines; with
// --loads, the best of that many loads in the same process.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenefile/SceneFileReader.h"
#include "narrative/BlockSignals.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/NarrativeLog.h"
#include "narrative/StorySceneBuilder.h"
#include "save/SaveFileManager.h"
#include "save/StorySaveJson.h"
#include "server/Sha256.h"
#include "tests/harness/HeadlessApp.h"
#include "tools/content/JsonFile.h"
#include "tools/content/StoryExport.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Mulberry32 {
    std::uint32_t a;
    std::uint32_t Next() {
        a += 0x6D2B79F5u;
        std::uint32_t t = a;
        t = (t ^ (t >> 15)) * (t | 1u);
        t = (t + ((t ^ (t >> 7)) * (t | 61u))) ^ t;
        return t ^ (t >> 14);
    }
};

std::size_t StoryLines(const Tessel::NarrativeLog& log) {
    return std::size_t(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.name != Tessel::NarrativeLog::kOptionNameFlag;
    }));
}

std::string Transcript() {
    std::string out;
    for (const auto& line : Tessel::NarrativeLog::Instance().Lines()) {
        if (line.name == Tessel::NarrativeLog::kOptionNameFlag)
            continue; // picked options are not lines
        out += line.name;
        out += ": ";
        out += line.text;
        out += '\n';
    }
    return out;
}

double CpuMs(const rusage& usage) {
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The game's loader, and its two steps, kept out of line so a profiler (callgrind's
// --toggle-collect) can count them alone.
[[gnu::noinline]] bool LoadScene(std::shared_ptr<const std::string> text, Tessel::SceneObjects& objects,
                                 std::string& error) {
    return Tessel::StorySceneBuilder::Load(std::move(text), Content::StoryExport::kSceneName, {}, objects, error);
}
[[gnu::noinline]] Engine::SceneReadResult ReadScene(const std::string& text) {
    return Engine::SceneFileReader::Read(text, Content::StoryExport::kSceneName, {},
                                         Engine::SceneFileReader::TextUse::Borrowed);
}
[[gnu::noinline]] bool BuildScene(const Engine::SceneDocument& doc, Tessel::SceneObjects& objects, std::string& error,
                                  std::shared_ptr<const std::string> text) {
    return Tessel::StorySceneBuilder::Build(doc, objects, error, std::move(text));
}

// What a play saves when asked to: the record and what the bench itself needs to go on.
struct SavedPlay {
    std::string record;
    std::uint32_t picker = 0;
    std::vector<Tessel::NarrativeLogEntry> lines;
    std::int32_t choices = 0;
    double saveMs = 0;
};

struct PlayResult {
    std::size_t lines = 0;
    std::int32_t choices = 0;
    std::string sha;
    std::string transcript;
    double loadMs = 0;
    long loadFaults = 0;    // fresh pages the load touched
    double loadCpuMs = 0;   // the process's own time in it: below loadMs when it waited for a core
    double loadSysMs = 0;   // of which the kernel's (fresh pages)
    long loadPreempted = 0; // times the scheduler took the core away during it
    double firstLineMs = 0;
    double playMs = 0;
    std::optional<SavedPlay> saved;
};

class Player {
public:
    explicit Player(std::shared_ptr<const std::string> sceneText) : mSceneText(std::move(sceneText)) {}

    // One play. `saveAfterLines` >= 0 takes the record at the first block start past that many
    // lines; `resume` starts from such a record instead of the beginning.
    PlayResult Play(std::uint32_t seed, long saveAfterLines, const SavedPlay* resume) {
        PlayResult result;
        Testing::HeadlessApp app;
        Talvorin::SaveFileManager story;
        Tessel::NarrativeInstaller::Install([&story] { return &story; }, [] { return nullptr; });
        Mulberry32 picker{seed};
        std::int32_t choices = 0;
        Tessel::NarrativeLog& log = Tessel::NarrativeLog::Instance();
        if (resume) {
            const auto restoreStart = Clock::now();
            auto record = Talvorin::StorySaveJson::Deserialize(resume->record);
            story.SetData(*record, Talvorin::MireloDataSource::Playfab);
            mRestoreMs = Ms(restoreStart, Clock::now());
            picker.a = resume->picker;
            choices = resume->choices;
            for (const auto& line : resume->lines)
                log.AddLine(line);
        }
        std::optional<SavedPlay> saved;
        Engine::Subscription saving;
        if (saveAfterLines >= 0) {
            saving = Tessel::BlockSignals::OnBlockStart().Listen([&](Tessel::Block&) {
                if (saved || long(StoryLines(log)) <= saveAfterLines)
                    return;
                const auto saveStart = Clock::now();
                SavedPlay play;
                play.record = *Talvorin::StorySaveJson::Serialize(story.GetCurrentSaveData());
                play.saveMs = Ms(saveStart, Clock::now());
                // The bench's own state (picker, transcript so far) is not the game's save.
                play.picker = picker.a;
                play.lines = log.Lines();
                play.choices = choices;
                saved = std::move(play);
            });
        }
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const auto loadStart = Clock::now();
        Tessel::SceneObjects objects;
        if (std::string error; !LoadScene(mSceneText, objects, error)) {
            std::fprintf(stderr, "bench_story: %s\n", error.c_str());
            std::exit(1);
        }
        const auto loaded = Clock::now();
        result.loadMs = Ms(loadStart, loaded);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        result.loadFaults = after.ru_minflt - before.ru_minflt;
        result.loadCpuMs = CpuMs(after) - CpuMs(before);
        result.loadSysMs = (after.ru_stime.tv_sec - before.ru_stime.tv_sec) * 1e3 +
                           (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e3;
        result.loadPreempted = after.ru_nivcsw - before.ru_nivcsw;
        Tessel::MenuDialog& menu = *objects.menuDialogs.begin()->second;
        Tessel::Flowchart& flowchart = *objects.flowchart;
        const std::size_t startLines = log.Lines().size();
        bool firstLine = false;
        for (long frame = 0; frame < 50'000'000; ++frame) {
            app.StepFrames(1);
            if (!firstLine && log.Lines().size() > startLines) {
                firstLine = true;
                result.firstLineMs = Ms(loaded, Clock::now());
            }
            if (!menu.Options().empty()) {
                ++choices;
                menu.Pick(picker.Next() % menu.Options().size());
                continue;
            }
            if (!flowchart.HasExecutingBlocks() && frame > 2)
                break;
        }
        result.playMs = Ms(loaded, Clock::now());
        // The exit to the end block is a pick the walker counts too; the end block itself adds none.
        result.lines = StoryLines(log);
        result.choices = choices;
        result.transcript = Transcript();
        result.sha = Server::Sha256::HexDigest(result.transcript);
        result.saved = std::move(saved);
        return result;
    }

    // The loader's two steps alone, `loads` times in one process: the best read and build
    // times, which the shared machine's swings touch least.
    void TimeLoads(int loads) const {
        double bestRead = 1e9, bestBuild = 1e9, bestLoad = 1e9;
        for (int i = 0; i < loads; ++i) {
            Testing::HeadlessApp app;
            Tessel::SceneObjects objects;
            const auto start = Clock::now();
            const auto read = ReadScene(*mSceneText);
            const auto readDone = Clock::now();
            std::string error;
            if (!read || !BuildScene(*read.document, objects, error, mSceneText)) {
                std::fprintf(stderr, "bench_story: %s%s\n", read.error.c_str(), error.c_str());
                std::exit(1);
            }
            const auto built = Clock::now();
            bestRead = std::min(bestRead, Ms(start, readDone));
            bestBuild = std::min(bestBuild, Ms(readDone, built));
            bestLoad = std::min(bestLoad, Ms(start, built));
        }
        std::printf("best of %d loads: load_ms %.3f read_ms %.3f build_ms %.3f\n", loads, bestLoad, bestRead,
                    bestBuild);
    }

    double RestoreMs() const { return mRestoreMs; }

private:
    std::shared_ptr<const std::string> mSceneText;
    double mRestoreMs = 0;
};

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_story MODEL.json [--plays N] [--seed S] [--transcript FILE] [--loads N]\n");
        return 2;
    }
    int plays = 20;
    std::uint32_t seed = 1;
    const char* transcriptFile = nullptr;
    int loads = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--plays"))
            plays = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = std::uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (!std::strcmp(argv[i], "--transcript"))
            transcriptFile = argv[i + 1];
        else if (!std::strcmp(argv[i], "--loads"))
            loads = std::atoi(argv[i + 1]);
    }
    std::string sceneText;
    try {
        sceneText = Content::StoryExport::Convert(Content::ReadFileBytes(argv[1], argv[1]), argv[1]);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "bench_story: %s\n", fault.what());
        return 1;
    }
    Player player(std::make_shared<const std::string>(std::move(sceneText)));
    double totalMs = 0, loadMs = 0, firstMs = 0;
    long loadFaults = 0;
    std::size_t totalLines = 0;
    PlayResult first;
    for (int p = 0; p < plays; ++p) {
        PlayResult result = player.Play(seed + std::uint32_t(p), -1, nullptr);
        std::printf("{\"seed\": %u, \"lines\": %zu, \"choices\": %d, \"transcript_sha256\": \"%s\"}\n",
                    seed + std::uint32_t(p), result.lines, result.choices, result.sha.c_str());
        totalMs += result.playMs;
        totalLines += result.lines;
        if (p == 0 && transcriptFile) {
            if (std::FILE* out = std::fopen(transcriptFile, "wb")) {
                std::fwrite(result.transcript.data(), 1, result.transcript.size(), out);
                std::fclose(out);
            }
        }
        if (p == 0) {
            loadMs = result.loadMs;
            loadFaults = result.loadFaults;
            firstMs = result.firstLineMs;
            first = result;
        }
    }
    // Save at the first block start past half the lines of the first play; resume in a fresh run.
    PlayResult saving = player.Play(seed, long(first.lines / 2), nullptr);
    if (!saving.saved) {
        std::fprintf(stderr, "bench_story: no block start past half the lines\n");
        return 1;
    }
    PlayResult resumed = player.Play(seed, -1, &*saving.saved);
    std::printf("load_ms %.3f\nload_cpu_ms %.3f\nload_sys_ms %.3f\nload_preempted %ld\nload_page_faults "
                "%ld\nfirst_line_ms %.3f\n"
                "lines_per_s %.0f\npeak_mb %.1f\n",
                loadMs, first.loadCpuMs, first.loadSysMs, first.loadPreempted, loadFaults, firstMs,
                totalLines / (totalMs / 1000.0), PeakKb() / 1024.0);
    std::printf("saved_state_bytes %zu\nsave_ms %.3f\nrestore_ms %.3f\n", saving.saved->record.size(),
                saving.saved->saveMs, player.RestoreMs());
    std::printf("resumed {\"seed\": %u, \"lines\": %zu, \"choices\": %d, \"transcript_sha256\": \"%s\"} %s\n", seed,
                resumed.lines, resumed.choices, resumed.sha.c_str(), resumed.sha == first.sha ? "same" : "DIFFERENT");
    if (loads > 0)
        player.TimeLoads(loads);
    return resumed.sha == first.sha ? 0 : 1;
}
