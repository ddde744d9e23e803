#include "window/print/saved_file.h"

#include <QSaveFile>

#include "solver/output_file.h"

namespace velmar::print {

std::optional<std::string> save_file(const QString& path, const WriteContent& write,
                                     const BeforeCommit& before_commit) {
    if (auto problem = solver::output_file_problem(path.toStdString())) return problem;
    QSaveFile file(path);
    const auto failed = [&] {
        return "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    if (!write(file)) {
        std::string message = failed();
        file.cancelWriting();
        return message;
    }
    if (before_commit)
        if (auto refused = before_commit()) {
            file.cancelWriting();
            return refused;
        }
    if (!file.commit()) return failed();
    return std::nullopt;
}

}  // namespace velmar::print
