#pragma once
// The files the report exports (the PDF, the GIF image) are written as project saves are: whole or not
// at all, and only to a regular file. A target that is a FIFO, a device or a folder is refused and never
// opened (a FIFO would block the writer until a reader came; a device would get the report written into
// it); a regular file, or a symbolic link to one, is replaced only once the new file is complete.
#include <QByteArray>
#include <QString>

// True when an export may write to path: nothing is there yet, or a regular file or a link to one.
// Otherwise false with the reason ("not a regular file") in *error. Only looks at the path; opens
// nothing.
bool ExportTargetAllowed(const QString& path, QString* error);

// Writes bytes to a new file beside path (unbuffered, so a short write shows at once), flushes it to the
// disk and renames it over path. Any failure (no space left, the file-size limit, a folder that cannot
// be written) leaves what was at path as it was and removes the new file; false with the system's reason
// in *error. A target that ExportTargetAllowed refuses is refused here too.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);
