#pragma once
// The one writer of whole files (project saves, the report's PDF and GIF, qdb's database files): a file
// is replaced whole or not at all, and only when it is a regular file. The bytes go to a new file beside
// the target, named ".NAME.quorvane-PID.tmp" (hidden, with the program's marker and the writer's process
// id), are flushed to the disk and renamed over the target. A writer killed half-way leaves only such a
// file; the next save into that folder, or RemoveStaleTempFiles at start, removes it once its process
// has ended.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// True when a whole-file save may write to path: nothing is there yet, or a regular file or a symbolic
// link to one. Otherwise false with NotRegularFileText() in *error (a FIFO would block the writer, a
// device would get the bytes, the rename would put a regular file in place of either). Opens nothing.
bool SafeWriteAllowed(const QString& path, QString* error);

// Writes bytes to a new file beside path (beside the file a link names: the link stays), unbuffered,
// fsyncs it and renames it over path; an existing file's permissions are kept. Any failure (no space
// left, the file-size limit, a folder that cannot be written) leaves what was at path as it was and
// removes the new file: false with the system's reason ("File too large") in *error, or
// NotRegularFileText() when SafeWriteAllowed refuses path. Stale temporary files in the folder are
// removed first.
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* error);

// The name of this process's temporary entry for name, ".NAME.quorvane-PID.SUFFIX"; NAME is cut, never
// the marker, so that the whole fits a file name.
QString OwnTempName(const QString& name, QStringView suffix = u"tmp");

// True when name has the form OwnTempName gives (any NAME, the given suffix) and the process it names
// is no longer running. A process of another user counts as running.
bool IsStaleTempName(const QString& name, QStringView suffix = u"tmp");

// Removes the regular files in folder whose names IsStaleTempName accepts: what killed writers left.
// Nothing else is touched, nor a file of a writer still running. Returns how many were removed.
int RemoveStaleTempFiles(const QString& folder);
