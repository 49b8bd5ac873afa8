#pragma once
// The output folder of qdb build, replaced as one: the record files and the index are written into a new
// folder beside it, ".NAME.quorvane-PID.new", which is then exchanged with the old folder in one rename,
// and the old set is removed. A failure or a kill at any point leaves the old set or the new one whole in
// the folder, never old files beside new ones whose regions no longer match.
#include <QString>

class TQdbOutput {
public:
    TQdbOutput() = default;
    TQdbOutput(const TQdbOutput&) = delete;
    TQdbOutput& operator=(const TQdbOutput&) = delete;
    // Removes the new folder unless Commit has swapped it in.
    ~TQdbOutput();

    // Checks the output folder and makes the new one beside it. The folder may hold only a database
    // set: regular files named Regions.idx or *.qdb. A link, a FIFO or a folder named like one, or any
    // other file, is refused (the swap would drop the file, a link would be no part of the set). What
    // killed builds of this folder left beside it is cleared first: a new folder is removed, an old set
    // is put back when the folder itself is missing. False with a message in error.
    bool Begin(const QString& folder, QString& error);
    // Writes one file of the set into the new folder; false with "FOLDER/NAME: the system's reason".
    bool Write(const QString& name, const QByteArray& bytes, QString& error);
    // Swaps the new folder in and removes the old set.
    bool Commit(QString& error);

private:
    QString folder_; // the output folder, a link to it resolved
    QString shown_;  // the folder as the user named it, for messages
    QString new_;    // the new folder beside it; empty once swapped in or removed
};
