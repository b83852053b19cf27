#include "app/gui/main_form.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "app/job/batch_texts.h"
#include "app/job/file_name_parts.h"
#include "app/job/one_line_texts.h"
#include "app/job/process_file.h"
#include "app/job/window_texts.h"
#include "app/settings/known_folders.h"
#include "metadata/scan/leak_scan.h"
#include "platform/file_stream.h"
#include "tests/support/front_end_files.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

constexpr TWindowLanguage kJa = TWindowLanguage::wlJapanese;
const TWindowTexts& kJapanese = WindowTexts(kJa);
// The Japanese window's line for a file that is no JPEG, with the box's full stop.
constexpr const char* kNotAJpegInJapanese = ": JPEG ファイルではありません。.";

class TFakeDesktop : public IDesktop {
 public:
  struct TBox {
    QString Caption;
    QString Text;
    // The status bar's text of the window the box stands over, as it opens.
    QString StatusOfItsWindow;
  };
  bool OpenResult = true;
  QList<QUrl> Opened;
  QList<TBox> Boxes;
  // The question boxes, each with its buttons' captions after its text, and
  // the answer each gets: the first button, or the second.
  QStringList Questions;
  bool Answer = false;

  bool OpenUrl(const QUrl& url) override {
    Opened << url;
    return OpenResult;
  }
  void ShowError(QWidget* parent, const QString& caption, const QString& text) override {
    const QStatusBar* status = parent != nullptr ? parent->findChild<QStatusBar*>() : nullptr;
    Boxes << TBox{caption, text, status != nullptr ? status->currentMessage() : QString()};
  }
  bool Ask(QWidget*, const QString& caption, const QString& text, const QString& yes, const QString& no) override {
    Questions << caption + ": " + text + " [" + yes + "|" + no + "]";
    return Answer;
  }
};

// The texts of the status bar whenever it is painted.
class TPaintLog : public QObject {
 public:
  QStringList Painted;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted << static_cast<QStatusBar*>(watched)->currentMessage();
    return false;
  }
};

// The window over the cleaning job, shown on the offscreen screen unless
// asked not to be. At the start of each file's job, the status text and the
// last text that the status bar was painted with are noted.
struct TWindow {
  TFakeDesktop Desktop;
  TPaintLog Paints;
  QStringList StatusAtEachFile;
  QStringList PaintedAtEachFile;
  TMainForm Form{[this](const std::string& fileName, bool overwrite, const TJobOptions& options) {
                   StatusAtEachFile << Form.StatusBar1()->currentMessage();
                   PaintedAtEachFile << (Paints.Painted.isEmpty() ? QString() : Paints.Painted.last());
                   return ProcessFileWith(fileName, overwrite, options);
                 },
                 Desktop};

  explicit TWindow(bool shown = true) {
    Form.StatusBar1()->installEventFilter(&Paints);
    if (shown) Show();
  }

  void Show() {
    Form.show();
    if (!QTest::qWaitForWindowExposed(&Form)) qFatal("the window is not shown");
  }

  QStringList MemoLines() const {
    const QString text = Form.Memo1()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }
  QString Status() const { return Form.StatusBar1()->currentMessage(); }

  // Drags urls over the window from outside, as a file manager does, and
  // drops them at the point at. Returns the drop action the window took, or
  // IgnoreAction when it refused; the batch has run on return.
  Qt::DropAction DropUrls(const QList<QUrl>& urls, QPoint at = {80, 100},
                          Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
    QMimeData data;
    data.setUrls(urls);
    QWindow* window = Form.windowHandle();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(window, &leave);
      return Qt::IgnoreAction;
    }
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }
  Qt::DropAction DropFiles(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const auto& path : paths) urls << QUrl::fromLocalFile(Q(path));
    return DropUrls(urls);
  }
};

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

  // The user's settings folder of every window of these tests.
  std::unique_ptr<test::TTempFolder> FSettingsFolder;
  std::string SettingsFile() const {
    return FSettingsFolder->PathOf(std::string(ExtractFileName(ProgramFileName())) + ".ini");
  }

 private slots:
  // The window writes its settings file in the user's settings folder and
  // speaks the user's language: a folder of the tests' own, and Japanese,
  // the language of the window's first texts.
  void initTestCase() {
    FSettingsFolder = std::make_unique<test::TTempFolder>();
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(FSettingsFolder->Path().string()));
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "ja_JP.UTF-8");
  }
  // Each test's window starts with no settings file: with the defaults.
  void init() { std::filesystem::remove(SettingsFile()); }

  void StartsWithTheInstructionAndTheReadyText() {
    TWindow window;
    QCOMPARE(window.MemoLines(),
             QStringList{
                 "ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。"});
    QCOMPARE(window.Status(), "準備完了！");
    QCOMPARE(window.Form.windowTitle(), "Exif Vorlanth 2号");
    QVERIFY(!window.Form.OvCheck1()->isChecked());
    // The settings file is looked for beside the program, named like it.
    const std::string program(ExtractFileName(ProgramFileName()));
    QCOMPARE(window.Form.IniSet1().FileName(), program + ".ini");
    QVERIFY(window.Form.StringHolder1().Strings().empty());
  }

  void KeepsTheLayoutOfItsFormWhenShown() {
    TWindow window;
    const TMainForm& form = window.Form;
    QCOMPARE(form.size(), QSize(165, 215));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint), Qt::WindowFlags());
    const QWidget* mainPanel = form.Memo1()->parentWidget();
    const QWidget* topPanel = form.OvCheck1()->parentWidget();
    QCOMPARE(topPanel, form.SpeedButton1()->parentWidget());
    const std::pair<const QWidget*, QRect> places[] = {
        {topPanel, {0, 0, 165, 25}},    {form.SpeedButton1(), {141, 2, 23, 22}}, {form.OvCheck1(), {3, 4, 134, 17}},
        {mainPanel, {0, 25, 165, 171}}, {form.Memo1(), {1, 1, 163, 169}},        {form.StatusBar1(), {0, 196, 165, 19}},
    };
    for (const auto& [control, place] : places) QCOMPARE(control->geometry(), place);

    QCOMPARE(form.OvCheck1()->text(), Q(kJapanese.OverwriteCaption));
    QCOMPARE(form.OvCheck1()->toolTip(), Q(kJapanese.OverwriteHint));
    QCOMPARE(form.Memo1()->toolTip(), Q(kJapanese.MemoHint));
    QCOMPARE(form.SpeedButton1()->toolTip(), Q(kJapanese.SupportButtonHint));
    QCOMPARE(form.SpeedButton1()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.SpeedButton1()->icon().pixmap(16, 16).size(), QSize(16, 16));
    QCOMPARE(form.Memo1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  void DropOfOneFileWritesItAndCountsIt() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("IMG_0001.JPG"));
    TWindow window;
    QCOMPARE(window.DropFiles({folder.PathOf("IMG_0001.JPG")}), Qt::CopyAction);
    QCOMPARE(window.StatusAtEachFile, QStringList{" 処理中...   1 /   1 件目"});
    QCOMPARE(window.Status(), "   1 件の画像を処理しました。");
    QCOMPARE(window.MemoLines(), QStringList{"IMG_0001_Ex.jpg"});
    QCOMPARE(folder.Names(), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001_Ex.jpg"}));
  }

  // A folder stands for its JPEG files, below it too; a name that does not
  // exist is passed over without a word.
  void DropOfAFolderCleansItsPhotosAndCountsThem() {
    test::TTempFolder folder;
    std::filesystem::create_directories(folder.PathOf("sub/deeper"));
    test::WriteJpegFile(folder.PathOf("sub/deeper/c.jpg"));
    test::WriteNotesFile(folder.PathOf("sub/notes.txt"));
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    TWindow window;
    window.DropFiles({folder.PathOf("sub"), folder.PathOf("missing.jpg"), folder.PathOf("a.jpg")});
    QCOMPARE(window.StatusAtEachFile, (QStringList{Q(ProgressText(kJa, 1, 3)), Q(ProgressText(kJa, 3, 3))}));
    QCOMPARE(window.MemoLines(), (QStringList{"c_Ex.jpg", "a_Ex.jpg"}));
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 2)));
    QVERIFY(std::filesystem::exists(folder.PathOf("sub/deeper/c_Ex.jpg")));
    QVERIFY(window.Desktop.Boxes.isEmpty());
  }

  void AFailedFileDoesNotStopTheBatchAndIsNamedInOneBoxAfterIt() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    test::WriteNotesFile(folder.PathOf("broken.jpg"));
    test::WriteJpegFile(folder.PathOf("c.jpg"));
    TWindow window;
    window.DropFiles({folder.PathOf("a.jpg"), folder.PathOf("broken.jpg"), folder.PathOf("c.jpg")});
    QCOMPARE(window.MemoLines(), (QStringList{"a_Ex.jpg", "c_Ex.jpg"}));
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 2)));
    QCOMPARE(window.Desktop.Boxes.size(), 1);
    QCOMPARE(window.Desktop.Boxes[0].Caption, "Vorlanth");
    QCOMPARE(window.Desktop.Boxes[0].Text, Q(folder.PathOf("broken.jpg") + kNotAJpegInJapanese));
    QCOMPARE(window.Desktop.Boxes[0].StatusOfItsWindow, Q(ClosingText(kJa, 2)));
    QCOMPARE(folder.Names(), (std::vector<std::string>{"a.jpg", "a_Ex.jpg", "broken.jpg", "c.jpg", "c_Ex.jpg"}));

    // The window is ready for the next drop.
    window.DropFiles({folder.PathOf("c.jpg")});
    QCOMPARE(window.MemoLines(), QStringList{"c_Ex.jpg"});
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 1)));
    QCOMPARE(window.Desktop.Boxes.size(), 1);
  }

  void CleansTheFilesItWasStartedWithOnceShown() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    test::WriteNotesFile(folder.PathOf("broken.jpg"));
    test::WriteJpegFile(folder.PathOf("c.jpg"));
    TWindow window(false);
    window.Form.CleanWhenShown({folder.PathOf("a.jpg"), folder.PathOf("broken.jpg"), folder.PathOf("c.jpg")});
    QCoreApplication::processEvents();
    QVERIFY(window.StatusAtEachFile.isEmpty());

    window.Show();
    QTRY_COMPARE(window.Desktop.Boxes.size(), 1);
    QCOMPARE(window.Desktop.Boxes[0].Text, Q(folder.PathOf("broken.jpg") + kNotAJpegInJapanese));
    QCOMPARE(window.MemoLines(), (QStringList{"a_Ex.jpg", "c_Ex.jpg"}));
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 2)));
    // Each progress text reached the screen: the window was up before the batch.
    QCOMPARE(window.PaintedAtEachFile,
             (QStringList{Q(ProgressText(kJa, 1, 3)), Q(ProgressText(kJa, 2, 3)), Q(ProgressText(kJa, 3, 3))}));

    // Later paints start no second batch.
    window.Form.update();
    QTest::qWait(50);
    QCOMPARE(window.StatusAtEachFile.size(), 3);
  }

  // The program itself, as a file manager starts it for "Open with". A JPEG
  // named like the value of Qt's own option shows whether that option was
  // taken for a file.
  void TheProgramCleansTheFilesOnItsCommandLine() {
    test::TTempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "offscreen"}) test::WriteJpegFile(folder.PathOf(name));
    QProcess program;
    program.setWorkingDirectory(Q(folder.Path().string()));
    program.start(VORLANTH_GUI_PROGRAM, {"-platform", "offscreen", Q(folder.PathOf("a.jpg")), "b.jpg"});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(folder.PathOf("b_Ex.jpg")), 20000);
    program.kill();
    program.waitForFinished();
    QCOMPARE(folder.Names(), (std::vector<std::string>{"a.jpg", "a_Ex.jpg", "b.jpg", "b_Ex.jpg", "offscreen"}));
  }

  void WithOverwriteTickedEveryFileIsRewrittenInPlace() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.JPG"));
    test::WriteJpegFile(folder.PathOf("b.jpg"));
    TWindow window;
    QTest::mouseClick(window.Form.OvCheck1(), Qt::LeftButton);
    QVERIFY(window.Form.OvCheck1()->isChecked());
    window.DropFiles({folder.PathOf("a.JPG"), folder.PathOf("b.jpg")});
    QCOMPARE(window.MemoLines(), (QStringList{"a.JPG", "b.jpg"}));
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 2)));
    QCOMPARE(folder.Names(), (std::vector<std::string>{"a.JPG", "b.jpg"}));
  }

  void AFileAlreadyNamedExIsRewrittenInPlace() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("IMG_0001_Ex.jpg"));
    TWindow window;
    window.DropFiles({folder.PathOf("IMG_0001_Ex.jpg")});
    QCOMPARE(window.MemoLines(), QStringList{"IMG_0001_Ex.jpg"});
    QCOMPARE(window.Status(), Q(ClosingText(kJa, 1)));
    QCOMPARE(folder.Names(), std::vector<std::string>{"IMG_0001_Ex.jpg"});
  }

  void TheStatusBarIsPaintedWithTheProgressBeforeEachFile() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    test::WriteJpegFile(folder.PathOf("b.jpg"));
    TWindow window;
    window.DropFiles({folder.PathOf("a.jpg"), folder.PathOf("b.jpg")});
    QCOMPARE(window.PaintedAtEachFile, (QStringList{Q(ProgressText(kJa, 1, 2)), Q(ProgressText(kJa, 2, 2))}));
  }

  void DropsOnTheMemoAreDropsOnTheWindow() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    TWindow window;
    const QPoint onTheMemo = window.Form.Memo1()->mapTo(&window.Form, QPoint(40, 40));
    QCOMPARE(window.DropUrls({QUrl::fromLocalFile(Q(folder.PathOf("a.jpg")))}, onTheMemo), Qt::CopyAction);
    QCOMPARE(window.MemoLines(), QStringList{"a_Ex.jpg"});
  }

  void TakesOnlyLocalFilesAndNeverAsAMove() {
    test::TTempFolder folder;
    test::WriteJpegFile(folder.PathOf("a.jpg"));
    TWindow window;
    const QUrl file = QUrl::fromLocalFile(Q(folder.PathOf("a.jpg")));
    const QUrl web("https://example.org/b.jpg");
    QCOMPARE(window.DropUrls({web}), Qt::IgnoreAction);
    QCOMPARE(window.DropUrls({file}, {80, 100}, Qt::MoveAction), Qt::IgnoreAction);
    QVERIFY(window.StatusAtEachFile.isEmpty());
    QCOMPARE(window.DropUrls({web, file}), Qt::CopyAction);
    QCOMPARE(window.StatusAtEachFile, QStringList{Q(ProgressText(kJa, 1, 1))});
  }

  // The help is the README that the package installs, never a web address.
  void SupportButtonOpensTheHelpThatShipsWithTheProgram_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("browser starts") << true;
    QTest::newRow("no browser") << false;
  }
  void SupportButtonOpensTheHelpThatShipsWithTheProgram() {
    QFETCH(bool, opened);
    TWindow window;
    window.Desktop.OpenResult = opened;
    QTest::mouseClick(window.Form.SpeedButton1(), Qt::LeftButton);
    const QString help = VORLANTH_INSTALL_PREFIX "/share/doc/vorlanth/README.md";
    QCOMPARE(window.Desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(help)});
    QCOMPARE(window.Desktop.Boxes.size(), opened ? 0 : 1);
    if (!opened) {
      QCOMPARE(window.Desktop.Boxes[0].Caption, "Vorlanth");
      QCOMPARE(window.Desktop.Boxes[0].Text, "ブラウザーを起動できません。\nヘルプはここにあります: " + help);
    }
  }

  // The sample's XMP holds its GPS position, which the default cleaning
  // keeps; the photo with Exif only keeps nothing and asks nothing.
  void OutputsThatStillCarryDataAreListedAndCleanedAgainWhenAsked_data() {
    QTest::addColumn<bool>("remove");
    QTest::newRow("remove everything") << true;
    QTest::newRow("keep them") << false;
  }
  void OutputsThatStillCarryDataAreListedAndCleanedAgainWhenAsked() {
    QFETCH(bool, remove);
    test::TTempFolder folder;
    test::WriteFile(folder.PathOf("gps.jpg"), test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg")));
    test::WriteJpegFile(folder.PathOf("plain.jpg"));
    TWindow window;
    window.Desktop.Answer = remove;
    window.DropFiles({folder.PathOf("plain.jpg")});
    QVERIFY(window.Desktop.Questions.isEmpty());

    window.DropFiles({folder.PathOf("gps.jpg"), folder.PathOf("plain.jpg")});
    QCOMPARE(window.Desktop.Questions.size(), 1);
    const QString question = window.Desktop.Questions[0];
    QVERIFY2(question.startsWith("Vorlanth: 次のファイルには個人の情報がまだ残っています。\n\n" +
                                 Q(folder.PathOf("gps_Ex.jpg")) + ": 位置 (XMP)"),
             qPrintable(question));
    QVERIFY2(question.endsWith("[すべて削除する|このまま残す]"), qPrintable(question));
    QVERIFY(!question.contains("plain_Ex.jpg"));
    QVERIFY(window.Desktop.Boxes.isEmpty());
    TFileStream output(folder.PathOf("gps_Ex.jpg"), TFileMode::fmOpenRead);
    QCOMPARE(ScanJPEGForLeaks(output).Clean(), remove);
    QCOMPARE(folder.Names(), (std::vector<std::string>{"gps.jpg", "gps_Ex.jpg", "plain.jpg", "plain_Ex.jpg"}));
  }

  // The menu's choices and the check box live on in the settings file: a
  // window opened later starts with them and cleans by them.
  void TheChoicesAreRememberedForTheNextWindow() {
    {
      TWindow window;
      QVERIFY(!window.Form.RemoveEverythingItem()->isChecked());
      QVERIFY(window.Form.KeepOrientationItem()->isChecked());
      window.Form.RemoveEverythingItem()->trigger();
      window.Form.KeepOrientationItem()->trigger();
      QTest::mouseClick(window.Form.OvCheck1(), Qt::LeftButton);
    }
    TWindow window;
    QVERIFY(window.Form.RemoveEverythingItem()->isChecked());
    QVERIFY(!window.Form.KeepOrientationItem()->isChecked());
    QVERIFY(window.Form.OvCheck1()->isChecked());
    test::TTempFolder folder;
    test::WriteFile(folder.PathOf("gps.jpg"), test::ReadFile(test::SamplePath("gps_thumbnail_xmp.jpg")));
    window.DropFiles({folder.PathOf("gps.jpg")});
    QVERIFY(window.Desktop.Questions.isEmpty());
    TFileStream output(folder.PathOf("gps.jpg"), TFileMode::fmOpenRead);
    QVERIFY(ScanJPEGForLeaks(output).Clean());
  }

  // Every text of a one-line control, measured in the font the window chose,
  // stands whole inside its control; the window is grabbed to a picture for
  // a person to look at, its status bar showing its widest text.
  void EveryOneLineTextFitsItsControl_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("Japanese") << QByteArray("ja");
    QTest::newRow("English") << QByteArray("en");
  }
  void EveryOneLineTextFitsItsControl() {
    QFETCH(QByteArray, language);
    test::WriteFile(SettingsFile(), test::BytesOf("[Window]\nLanguage=" + language.toStdString() + "\n"));
    TWindow window;
    const QCheckBox& check = *window.Form.OvCheck1();
    QStatusBar& status = *window.Form.StatusBar1();
    // The check box's caption stands right of its box and the gap after it;
    // a status bar draws its message 2 pixels in from either side.
    const int box = check.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &check) +
                    check.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &check);
    const QFontMetrics checkMetrics(check.font());
    const QFontMetrics statusMetrics(status.font());
    QString widestStatus;
    for (const TOneLineText& line : OneLineTexts(language == "ja" ? kJa : TWindowLanguage::wlEnglish)) {
      const QString text = Q(line.Text);
      if (line.Control == TOneLineControl::olOverwriteCheck) {
        QCOMPARE(check.text(), text);
        QVERIFY2(box + checkMetrics.horizontalAdvance(text) <= check.width(), qPrintable(text));
        QVERIFY2(checkMetrics.height() <= check.height(), qPrintable(text));
      } else {
        QVERIFY2(2 + statusMetrics.horizontalAdvance(text) + 2 <= status.width(), qPrintable(text));
        QVERIFY2(statusMetrics.height() <= status.height(), qPrintable(text));
        if (statusMetrics.horizontalAdvance(text) > statusMetrics.horizontalAdvance(widestStatus)) widestStatus = text;
      }
    }
    qInfo("%s: the window's font is %s at %d pixels", language.constData(), qPrintable(check.font().family()),
          QFontInfo(check.font()).pixelSize());

    status.showMessage(widestStatus);
    const QString pictures = VORLANTH_WINDOW_PICTURES_DIR;
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(window.Form.grab().save(pictures + "/window-" + language + ".png"));
  }

  // The user's language decides, unless the settings file names one.
  void SpeaksTheUsersLanguageOrTheOneTheSettingsForce_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("forced");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("Japanese user") << QByteArray("ja_JP.UTF-8") << QByteArray() << true;
    QTest::newRow("English user") << QByteArray("en_GB.UTF-8") << QByteArray() << false;
    QTest::newRow("C locale") << QByteArray("C") << QByteArray() << false;
    QTest::newRow("forced English") << QByteArray("ja_JP.UTF-8") << QByteArray("en") << false;
    QTest::newRow("forced Japanese") << QByteArray("de_DE.UTF-8") << QByteArray("ja") << true;
  }
  void SpeaksTheUsersLanguageOrTheOneTheSettingsForce() {
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, forced);
    QFETCH(bool, japanese);
    qputenv("LANG", lang);
    if (!forced.isEmpty()) {
      test::WriteFile(SettingsFile(), test::BytesOf("[Window]\nLanguage=" + forced.toStdString() + "\n"));
    }
    TWindow window;
    qputenv("LANG", "ja_JP.UTF-8");
    const TWindowTexts& texts = WindowTexts(japanese ? kJa : TWindowLanguage::wlEnglish);
    QCOMPARE(window.Form.windowTitle(), Q(texts.Caption));
    QCOMPARE(window.Form.OvCheck1()->text(), Q(texts.OverwriteCaption));
    QCOMPARE(window.Form.RemoveEverythingItem()->text(), Q(texts.RemoveEverythingItem));
    QCOMPARE(window.Status(), Q(texts.ReadyText));
    QCOMPARE(window.MemoLines(), QStringList{Q(texts.StartUpLine)});
  }
};

}  // namespace vorlanth

QTEST_MAIN(vorlanth::MainFormTest)
#include "main_form_test.moc"
