// A signal history in memory.
#include "tests/flow/recorded_history.h"

std::optional<TFilePath> TRecordedHistory::OpenableFile() noexcept {
    return File;
}
