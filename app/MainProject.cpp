// The main window's project commands: Open, Save, Save As, the caption that names the open project,
// and the question before unsaved changes of a named project are lost.
#include "Main.h"

#include "InputSettings.h"
#include "storage/PlainText.h"
#include "version/ProgramVersion.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton preferred) {
    return AskPlainQuestion(parent, QApplication::applicationDisplayName(), text, buttons, preferred);
}

} // namespace

// Both dialogs start in the folder of the last project read or written, else the documents folder.
void TMainForm::ActionLoadExecute() {
    if (!MaybeSaveChanges()) return;
    QFileDialog dialog(this, QStringLiteral("Open"), FDoc.FileName(), QStringLiteral("Quorvane File (*.qvx)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension means the project file of that name.
    dialog.setDefaultSuffix(QStringLiteral("qvx"));
    if (dialog.exec() != QDialog::Accepted) return;
    OpenProject(dialog.selectedFiles().value(0));
}

void TMainForm::OpenProject(const QString& path) {
    ProjectDone(FDoc.LoadProject(path));
}

void TMainForm::ActionSaveExecute() {
    if (!FProjectOpen) {
        SaveProjectAs();
        return;
    }
    SaveProject(FDoc.FileName());
}

void TMainForm::ActionSaveAsExecute() {
    SaveProjectAs();
}

bool TMainForm::SaveProjectAs() {
    QFileDialog dialog(this, QStringLiteral("Save As"), FDoc.FileName(), QStringLiteral("Quorvane File (*.qvx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("qvx"));
    // The dialog's own question shows the name as rich text: the program asks instead, plainly.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(FDoc.FileName());
    QString path;
    do {
        if (dialog.exec() != QDialog::Accepted) return false;
        path = dialog.selectedFiles().value(0);
    } while (!ConfirmReplaceFile(this, QStringLiteral("Save As"), path));
    return SaveProject(path);
}

bool TMainForm::SaveProject(const QString& path) {
    if (FDoc.DamagedBlock()) {
        const auto answer = Ask(this,
                                QStringLiteral("The project details of %1 were damaged when it was opened.\n\n"
                                               "Replace them with this project's place, ambient profile, "
                                               "colour, glass, sun position and details? No keeps the "
                                               "damaged details as they are and saves the inputs alone.")
                                    .arg(QFileInfo(FDoc.FileName()).fileName()),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel) return false;
        if (answer == QMessageBox::Yes) FDoc.ReplaceDamagedBlock();
    }
    const bool ok = FDoc.SaveProject(path);
    ProjectDone(ok);
    return ok;
}

bool TMainForm::MaybeSaveChanges() {
    // With no named project the next start restores the inputs, as ever: nothing to ask.
    if (!FProjectOpen || !FDoc.Modified()) return true;
    const auto answer =
        Ask(this, QStringLiteral("The project %1 has unsaved changes.\n\nSave them?").arg(QFileInfo(FDoc.FileName()).fileName()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return SaveProject(FDoc.FileName());
    return answer == QMessageBox::Discard;
}

void TMainForm::ProjectDone(bool ok) {
    FProjectOpen = ok;
    if (ok) {
        WriteProjectFolder(FDoc.FileName());
        AddRecentProject(FDoc.FileName());
    }
    ShowPlace();
    ShowCaption();
}

void TMainForm::ShowCaption() {
    const QString program = MainCaption(FVersion);
    setWindowTitle(FProjectOpen ? QFileInfo(FDoc.FileName()).fileName() + QStringLiteral("[*] - ") + program
                                : program);
    setWindowModified(FProjectOpen && FDoc.Modified());
}

void TMainForm::OpenRecentProject(const QString& path) {
    if (!QFileInfo::exists(path)) {
        RemoveRecentProject(path);
        ShowMessage(QStringLiteral("The project %1 is no longer there; it was removed from the recent projects.")
                        .arg(path));
        return;
    }
    if (!MaybeSaveChanges()) return;
    OpenProject(path);
}

void TMainForm::FillRecentMenu(QMenu* menu) {
    menu->clear();
    const QStringList paths = ReadRecentProjects();
    for (int i = 0; i < paths.size(); ++i) {
        // "&1 jhb_west.qvx": the number is the key; the whole path is the tool tip. An & in a name is
        // shown as it is.
        const QString name = QFileInfo(paths[i]).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setToolTip(paths[i]);
        connect(action, &QAction::triggered, this, [this, path = paths[i]] { OpenRecentProject(path); });
    }
    if (paths.isEmpty()) menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}
