// The content pipeline's command line: argument parsing and wiring only.
#include <cstdio>
#include <string>

#include "tools/content/ContentPipeline.h"
#include "tools/content/StoryExport.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mirelo-content build SRC OUT\n"
                         "  packs the content sources in SRC into bundles, manifest and title data in OUT\n"
                         "       mirelo-content export-story MODEL.json OUT.json\n"
                         "  turns a synthetic story model into a story scene file\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The count of 4 is the program name, the command and two paths. With any other count the
    // command falls through to the build test below and gets the usage text.
    if (argc == 4 && std::string(argv[1]) == "export-story") {
        std::string error;
        if (!Content::StoryExport::Export(argv[2], argv[3], error)) {
            std::fprintf(stderr, "mirelo-content: error: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // The count is tested first, so argv[1] is not read when no argument was given.
    if (argc != 4 || std::string(argv[1]) != "build")
        return Usage();
    const Content::BuildOutcome outcome = Content::ContentPipeline::Build(argv[2], argv[3]);
    // A failed build reports on stderr and exits with 1, which scripts can tell from the 2 of a
    // wrong command line.
    if (!outcome.ok) {
        std::fprintf(stderr, "mirelo-content: error: %s\n", outcome.error.c_str());
        return 1;
    }
    std::printf("mirelo-content: %zu bundles, manifest %s\n", outcome.bundleCount, outcome.manifestHash.c_str());
    return 0;
}
