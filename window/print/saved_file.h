#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace velmar::print {

// Every file the command line and the workbench write is written here, whole or not at all
// (solver/output_file.h): a name that exists and is not a regular file is refused with
// nothing touched; otherwise `write` fills a new file beside the name, `before_commit` may
// still refuse (the command line prints its summary there, so that an output it cannot
// print leaves no file behind), and only then is the new file renamed over the name.
// Returns why nothing was written ("cannot write x.pdf: No space left on device"), or
// nothing. Qt's file classes are used for the write, so this lives with the sheet, the
// first of the files written.
using WriteContent = std::function<bool(QIODevice& device)>;
using BeforeCommit = std::function<std::optional<std::string>()>;
std::optional<std::string> save_file(const QString& path, const WriteContent& write,
                                     const BeforeCommit& before_commit = {});

}  // namespace velmar::print
