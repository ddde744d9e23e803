/*
 * Prepares a crack job, runs it with a fresh stop token, and turns its report into JSON or its
 * failure into a refusal.
 */
#include "toolkit/crack.h"

#include "solver/stop_token.h"
#include "toolkit/crack_json.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

Json crack(const solver::CrackRequest& request, const std::filesystem::path& program_folder) {
    auto prepared = solver::CrackJob::prepare(request, program_folder);
    if (const auto* message = std::get_if<std::string>(&prepared)) throw Refused{*message};
    const solver::CrackReport report =
        std::get<solver::CrackJob>(prepared).run(solver::StopToken{});
    // An empty key marks a run that scored no grille.
    if (report.key.empty()) throw Refused{"stopped before any grille was scored"};
    return crack_json(report, !request.language);
}

}  // namespace velmar::toolkit
