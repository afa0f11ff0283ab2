/*
 * Supplies the default log, which hands warnings and errors to Logger. One instance is made on
 * first use and shared by later callers.
 */
#include "boardgame/IBoardGameLog.h"

#include "foundation/Logger.h"

namespace Talvorin {

namespace {
class LoggerBoardGameLog final : public IBoardGameLog {
public:
    void Warning(std::string_view message) override { Logger::LogWarning(message); }
    void Error(std::string_view message) override { Logger::LogError(message); }
};
} // namespace

IBoardGameLog& IBoardGameLog::Default() {
    static LoggerBoardGameLog log;
    return log;
}

} // namespace Talvorin
