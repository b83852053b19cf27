/*
 * Builds and runs the main window. The constructor reads the saved choices, lays out fixed-size
 * controls, shrinks the font until every one-line text fits, and then shows the start-up text.
 * Dropped files and the names the program was started with both reach QueueBatch. QueueBatch posts
 * the batch to run after the current event, and the batch reports back through the IBatchView
 * methods at the end of the file. Each toggled choice updates FSettings and writes all of it back
 * at once; a failed write becomes an error box.
 */
#include "app/gui/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <exception>
#include <utility>

#include "app/gui/fitting_font.h"
#include "app/gui/support_picture.h"
#include "app/job/batch_texts.h"
#include "app/job/file_name_parts.h"
#include "app/job/help_file.h"
#include "app/job/main_form_layout.h"
#include "app/job/support_picture.h"
#include "app/job/user_language.h"
#include "app/job/window_texts.h"
#include "app/settings/known_folders.h"
#include "app/settings/window_settings_file.h"

namespace vorlanth {

namespace {

// fromStdString reads the bytes as UTF-8.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QRect Rect(const TControlPlace& place) { return QRect(place.Left, place.Top, place.Width, place.Height); }

// The local files among the dropped items, in the order dropped; addresses
// of other kinds are not files to clean.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> names;
  // A drag with no data gives no names, which AcceptAsCopy answers by ignoring the event.
  if (data == nullptr) return names;
  for (const QUrl& url : data->urls()) {
    // encodeName turns the path back into the file system's own bytes, the form in which the job
    // receives names.
    if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return names;
}

// The window only reads the dropped files. Were a move accepted, the file
// manager could take it that the window has the files now and remove them.
void AcceptAsCopy(QDropEvent* event) {
  // An empty list and a drag that does not offer copying are both refused, so the window never
  // takes a drop it cannot clean.
  if (DroppedFiles(event->mimeData()).empty() || !(event->possibleActions() & Qt::CopyAction)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

// Order matters here: the settings must be read before the controls are made, and the start-up
// text must come last, once the memo exists.
TMainForm::TMainForm(TFileJobWithOptions job, IDesktop& desktop, QWidget* parent)
    : TDemoForm(parent), FJob(std::move(job)), FDesktop(desktop) {
  // PROGRAM.ini in the user's settings folder, where the window may write.
  FIniSet1.SetBaseDir(TBaseDir::bdAppData);
  FIniSet1.Loaded();
  // The check box, both menu items and the font read their state and language from FSettings, so
  // it must be filled first.
  FSettings = ReadWindowSettings(FIniSet1.IniFile(), UserWindowLanguage());
  CreateControls();
  // Runs after CreateControls, since it is handed the window itself to write into.
  FormCreate();
}

void TMainForm::CreateControls() {
  setWindowTitle(Text(Texts().Caption));
  // A fixed dialog frame: no resizing, no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The control places are fixed constants and the font is fitted to them, so the window cannot
  // change size.
  setFixedSize(kMainFormClientWidth, kMainFormClientHeight);
  // With the palette's button colour filled in behind the children, the window looks like a dialog
  // face.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  auto* mainPanel1 = new QFrame(this);
  mainPanel1->setGeometry(Rect(kMainPanel1Place));
  mainPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  mainPanel1->setLineWidth(1);

  // The memo's geometry is relative to the sunken panel it sits in.
  FMemo1 = new QPlainTextEdit(mainPanel1);
  FMemo1->setGeometry(Rect(kMemo1Place));
  FMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo1->setToolTip(Text(Texts().MemoHint));
  // Drops on the memo are drops on the window, not text to insert.
  FMemo1->setAcceptDrops(false);
  // A scroll area receives drags through its viewport, so the viewport must refuse them as well,
  // or the memo would take the text.
  FMemo1->viewport()->setAcceptDrops(false);

  auto* panel1 = new QWidget(this);
  panel1->setGeometry(Rect(kPanel1Place));

  FSpeedButton1 = new QToolButton(panel1);
  FSpeedButton1->setGeometry(Rect(kSpeedButton1Place));
  FSpeedButton1->setAutoRaise(true);
  // With NoFocus, clicking the picture button leaves keyboard focus where it was.
  FSpeedButton1->setFocusPolicy(Qt::NoFocus);
  FSpeedButton1->setIcon(SupportButtonPicture());
  FSpeedButton1->setIconSize(QSize(kSupportPictureSize, kSupportPictureSize));
  FSpeedButton1->setToolTip(Text(Texts().SupportButtonHint));
  connect(FSpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  FOvCheck1 = new QCheckBox(Text(Texts().OverwriteCaption), panel1);
  FOvCheck1->setGeometry(Rect(kOvCheck1Place));
  FOvCheck1->setToolTip(Text(Texts().OverwriteHint));
  // The value is set before the connection below, so loading the stored value does not write the
  // file back.
  FOvCheck1->setChecked(FSettings.Overwrite);
  connect(FOvCheck1, &QCheckBox::toggled, this, [this](bool checked) {
    FSettings.Overwrite = checked;
    SaveSettings();
  });

  // These actions are owned by the window rather than by a menu, so they outlive each short-lived
  // context menu.
  FRemoveEverythingItem = new QAction(Text(Texts().RemoveEverythingItem), this);
  FRemoveEverythingItem->setCheckable(true);
  // Like the check box, the state is set before connecting, which avoids a save at start-up.
  FRemoveEverythingItem->setChecked(FSettings.RemoveEverything);
  connect(FRemoveEverythingItem, &QAction::toggled, this, [this](bool checked) {
    FSettings.RemoveEverything = checked;
    SaveSettings();
  });
  FKeepOrientationItem = new QAction(Text(Texts().KeepOrientationItem), this);
  FKeepOrientationItem->setCheckable(true);
  FKeepOrientationItem->setChecked(FSettings.KeepOrientation);
  connect(FKeepOrientationItem, &QAction::toggled, this, [this](bool checked) {
    FSettings.KeepOrientation = checked;
    SaveSettings();
  });

  FStatusBar1 = new QStatusBar(this);
  // No size grip, as the window cannot be resized.
  FStatusBar1->setSizeGripEnabled(false);
  FStatusBar1->setGeometry(Rect(kStatusBar1Place));

  // The controls keep their places and sizes; the font gives way, so that
  // no text of theirs is cut.
  setFont(FittingFormFont(font(), *FOvCheck1, FSettings.Language));

  // Centres the window on the screen's available area; if no screen is known, the window stays
  // where it was placed.
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TMainForm::FormCreate() { ShowStartUpText(*this, FSettings.Language); }

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  // A new menu is built for each right-click. exec blocks until the menu closes, and a toggled
  // action saves through its own connection.
  QMenu menu(this);
  menu.addAction(FRemoveEverythingItem);
  menu.addAction(FKeepOrientationItem);
  menu.exec(event->globalPos());
}

void TMainForm::SaveSettings() {
  try {
    // A failed write that throws std::exception is shown in an error box instead of escaping the
    // toggle's slot.
    WriteWindowSettings(FIniSet1.IniFile().FileName(), FIniSet1.IniFile(), FSettings);
  } catch (const std::exception& e) {
    ShowErrorBox(ErrorBoxText(e.what()));
  }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { AcceptAsCopy(event); }

// Move events must be accepted too, or Qt stops offering the drop as the pointer moves.
void TMainForm::dragMoveEvent(QDragMoveEvent* event) { AcceptAsCopy(event); }

void TMainForm::dropEvent(QDropEvent* event) {
  AcceptAsCopy(event);
  // Only a drop accepted as a copy queues its names, and the handler returns before any cleaning
  // starts.
  if (event->isAccepted()) QueueBatch(DroppedFiles(event->mimeData()));
}

// The names are only stored here, and a later call replaces them; paintEvent starts the batch.
void TMainForm::CleanWhenShown(std::vector<std::string> names) { FNamesToCleanWhenShown = std::move(names); }

void TMainForm::paintEvent(QPaintEvent* event) {
  // The base class paints first. exchange empties the list, so only the first paint after names
  // are set queues a batch.
  TDemoForm::paintEvent(event);
  // Queued, since a batch inside a paint event could not repaint the status bar.
  if (!FNamesToCleanWhenShown.empty()) QueueBatch(std::exchange(FNamesToCleanWhenShown, {}));
}

void TMainForm::QueueBatch(std::vector<std::string> names) {
  // The lambda owns the moved names. With the window as context object, the call is dropped if the
  // window is destroyed before it runs.
  QMetaObject::invokeMethod(
      this, [this, names = std::move(names)] { JvDragDrop1Drop(names); }, Qt::QueuedConnection);
}

void TMainForm::JvDragDrop1Drop(const std::vector<std::string>& names) {
  // The batch reports through this window's IBatchView methods below.
  ProcessDroppedFiles(names, FSettings, FJob, *this);
}

void TMainForm::SpeedButton1Click() {
  // The help file is looked for in the program file's own folder.
  const std::string help = HelpFileName(ExtractFilePath(ProgramFileName()));
  // decodeName turns the file system bytes back into a QString for the address. If the desktop
  // fails to open it, the error box says where the help lies so it can be opened by hand.
  if (!FDesktop.OpenUrl(QUrl::fromLocalFile(QFile::decodeName(help.c_str())))) {
    ShowErrorBox(std::string(Texts().CannotStartBrowser) + "\n" + Texts().HelpIsAt + help);
  }
}

void TMainForm::ClearMemo() { FMemo1->clear(); }

void TMainForm::AddMemoLine(const std::string& line) { FMemo1->appendPlainText(Text(line)); }

void TMainForm::SetStatusText(const std::string& text) { FStatusBar1->showMessage(Text(text)); }

// repaint draws at once; update would wait for the event loop, which a running batch holds up.
void TMainForm::RepaintStatus() { FStatusBar1->repaint(); }

// Every box carries the application title as its caption.
void TMainForm::ShowErrorBox(const std::string& text) { FDesktop.ShowError(this, Text(kApplicationTitle), Text(text)); }

bool TMainForm::AskToRemoveEverything(const TLeftBox& box) {
  // The remove caption is passed as the yes button, so true means remove everything.
  return FDesktop.Ask(this, Text(kApplicationTitle), Text(box.Text), Text(box.RemoveButton), Text(box.KeepButton));
}

}  // namespace vorlanth
