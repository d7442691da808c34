/*
 * Flushes both streams before judging them, because buffered text can fail that late; a stream
 * also remembers an earlier failed write.
 */
#include "cli/lost_output.h"

namespace murik::cli {

int statusAfterOutput(int status, std::ostream& out, std::ostream& err) {
    const bool outLost = !out.flush();
    const bool errLost = !err.flush();
    if (!outLost && !errLost) return status;
    if (outLost) err << "murik-convert: its output could not be written in full, so its report is lost" << std::endl;
    return kOutputLost;
}

}  // namespace murik::cli
