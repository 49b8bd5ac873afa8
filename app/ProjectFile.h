#pragma once
// Project files: seven IEEE 754 doubles in little-endian byte order (56 bytes, no header) holding
// Altitude, Latitude, Longitude, TimeZone, Azimuth, Slope and DayNumber. Readers and writers work on a
// QIODevice so they can be exercised on a buffer; the file wrappers add opening and a safe save.
#include "ProjectJob.h"
#include "TInputSet.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

// Size of a project file in bytes; a longer file is read and its tail ignored.
inline constexpr int ProjectFileSize = 56;

// Reads the seven site and surface values into the first seven fields of inputs. Returns false, and
// leaves inputs untouched, when fewer than 56 bytes can be read or any value is not a finite number.
bool ReadProjectInputs(QIODevice& device, TInputSet& inputs);
// Writes the first seven fields of inputs; false, writing nothing, when any of them is not a finite
// number, and false when the device takes fewer than 56 bytes.
bool WriteProjectInputs(QIODevice& device, const TInputSet& inputs);

// The longest file read: the inputs and the largest project block.
inline constexpr int MaxProjectFileBytes = ProjectFileSize + ProjectSectionHeader + MaxProjectSectionText;

// How the block after the inputs was read.
struct TProjectRead {
    TProjectSection Section = psAbsent;
    QStringList Lost;       // known keys of the block whose values could not be taken
    QByteArray DamagedTail; // a damaged block's bytes as they stand in the file, to be kept on save
};

// Opens path and reads it into job, which holds the defaults for whatever the file lacks: the seven
// inputs, then the block's job and project details. False when it cannot be opened or read, or is not
// a regular file (a FIFO is refused at once instead of waiting for a writer); *reason, when given,
// says why. A damaged block never stops the inputs from loading: job keeps its defaults past them.
bool ReadProjectFile(const QString& path, TProjectJob& job, QString* reason = nullptr, TProjectRead* read = nullptr);
// The block of a job.
QByteArray EncodeProjectJob(const TProjectJob& job);
// Writes a complete new file beside path and renames it over path, so a failed save leaves any
// previous file as it was: the seven inputs, then tail (a job's block, or a damaged block's bytes kept
// as they were). False, with the system's reason in *reason, on any failure, and when something other
// than a regular file (or a symbolic link to one) is at path: a FIFO or a device is never replaced.
bool SaveProjectFile(const QString& path, const TInputSet& inputs, const QByteArray& tail,
                     QString* reason = nullptr);
