#include "app/gui/main_form.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <utility>

#include "app/gui/support_picture.h"
#include "app/job/main_form_layout.h"
#include "app/job/support_picture.h"
#include "app/job/window_texts.h"

namespace vorlanth {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QRect Rect(const TControlPlace& place) { return QRect(place.Left, place.Top, place.Width, place.Height); }

// The local files among the dropped items, in the order dropped; addresses
// of other kinds are not files to clean.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> names;
  if (data == nullptr) return names;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return names;
}

// The window only reads the dropped files. Were a move accepted, the file
// manager could take it that the window has the files now and remove them.
void AcceptAsCopy(QDropEvent* event) {
  if (DroppedFiles(event->mimeData()).empty() || !(event->possibleActions() & Qt::CopyAction)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

TMainForm::TMainForm(TFileJob job, IDesktop& desktop, QWidget* parent)
    : TDemoForm(parent), FJob(std::move(job)), FDesktop(desktop) {
  CreateControls();
  // The settings component keeps its first values (the program's folder, no
  // file name), so it reads PROGRAM.ini beside the program; nothing in it is
  // used.
  FIniSet1.Loaded();
  FormCreate();
}

void TMainForm::CreateControls() {
  setWindowTitle(Text(kMainFormCaption));
  // A fixed dialog frame: no resizing, no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kMainFormClientWidth, kMainFormClientHeight);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  auto* mainPanel1 = new QFrame(this);
  mainPanel1->setGeometry(Rect(kMainPanel1Place));
  mainPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  mainPanel1->setLineWidth(1);

  FMemo1 = new QPlainTextEdit(mainPanel1);
  FMemo1->setGeometry(Rect(kMemo1Place));
  FMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo1->setToolTip(Text(kMemoHint));
  // Drops on the memo are drops on the window, not text to insert.
  FMemo1->setAcceptDrops(false);
  FMemo1->viewport()->setAcceptDrops(false);

  auto* panel1 = new QWidget(this);
  panel1->setGeometry(Rect(kPanel1Place));

  FSpeedButton1 = new QToolButton(panel1);
  FSpeedButton1->setGeometry(Rect(kSpeedButton1Place));
  FSpeedButton1->setAutoRaise(true);
  FSpeedButton1->setFocusPolicy(Qt::NoFocus);
  FSpeedButton1->setIcon(SupportButtonPicture());
  FSpeedButton1->setIconSize(QSize(kSupportPictureSize, kSupportPictureSize));
  FSpeedButton1->setToolTip(Text(kSupportButtonHint));
  connect(FSpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  FOvCheck1 = new QCheckBox(Text(kOverwriteCaption), panel1);
  FOvCheck1->setGeometry(Rect(kOvCheck1Place));
  FOvCheck1->setToolTip(Text(kOverwriteHint));

  FStatusBar1 = new QStatusBar(this);
  FStatusBar1->setSizeGripEnabled(false);
  FStatusBar1->setGeometry(Rect(kStatusBar1Place));

  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TMainForm::FormCreate() { ShowStartUpText(*this); }

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { AcceptAsCopy(event); }

void TMainForm::dragMoveEvent(QDragMoveEvent* event) { AcceptAsCopy(event); }

void TMainForm::dropEvent(QDropEvent* event) {
  AcceptAsCopy(event);
  if (event->isAccepted()) QueueBatch(DroppedFiles(event->mimeData()));
}

void TMainForm::CleanWhenShown(std::vector<std::string> names) { FNamesToCleanWhenShown = std::move(names); }

void TMainForm::paintEvent(QPaintEvent* event) {
  TDemoForm::paintEvent(event);
  // Queued, since a batch inside a paint event could not repaint the status bar.
  if (!FNamesToCleanWhenShown.empty()) QueueBatch(std::exchange(FNamesToCleanWhenShown, {}));
}

void TMainForm::QueueBatch(std::vector<std::string> names) {
  QMetaObject::invokeMethod(
      this, [this, names = std::move(names)] { JvDragDrop1Drop(names); }, Qt::QueuedConnection);
}

void TMainForm::JvDragDrop1Drop(const std::vector<std::string>& names) {
  ProcessDroppedFiles(names, FOvCheck1->isChecked(), FJob, *this);
}

void TMainForm::SpeedButton1Click() {
  if (!FDesktop.OpenUrl(QUrl(Text(VORLANTH_SUPPORT_PAGE)))) {
    FDesktop.ShowError(this, Text(kApplicationTitle), Text(kCannotStartBrowser));
  }
}

void TMainForm::ClearMemo() { FMemo1->clear(); }

void TMainForm::AddMemoLine(const std::string& line) { FMemo1->appendPlainText(Text(line)); }

void TMainForm::SetStatusText(const std::string& text) { FStatusBar1->showMessage(Text(text)); }

void TMainForm::RepaintStatus() { FStatusBar1->repaint(); }

void TMainForm::ShowErrorBox(const std::string& text) { FDesktop.ShowError(this, Text(kApplicationTitle), Text(text)); }

}  // namespace vorlanth
