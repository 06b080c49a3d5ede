#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class DirListBox;
class FileListBox;
class ImageBox;
class ImageList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Module1;
class TileLibraryHost;

// The setup window: loads a folder of bitmaps into archive A or B and edits its TipoList.
class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(TileLibraryHost& host, Module1& module, QWidget* parent = nullptr);
    ~Form2() override;

    TileLibraryHost& host;
    Module1& m;

    // --- Fields; each opening of the window starts them afresh ---
    QString StartFolder;
    QString CurrentFile;
    int16_t PreviewPos = 0;
    int16_t ImageCount = 0;
    int16_t ThumbnailOffset = 0;
    int16_t ArchiveKind = 0;
    QString StartFilePath;
    QString EndFilePath;

    // --- Folder browser and archive loader (form2.cpp) ---
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    ImageBox* Image1 = nullptr;  // file preview
    QPushButton* Command1 = nullptr;
    ImageBox* Image2 = nullptr;  // step preview
    QLabel* Label2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Label3 = nullptr;

    void StartSetup();
    void ChangeFolder();
    void PreviewFile(int row);
    void LoadFolderToArchiveA();
    void LoadFolderToArchiveB();

    // --- TipoList editor and saver (form2_tipolist.cpp) ---
    QGroupBox* Frame3 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label9 = nullptr;
    std::array<QLabel*, 2> Label14{};
    QLabel* Label12 = nullptr;
    std::array<QLabel*, 10> Label7{};
    std::array<QLineEdit*, 10> Text1{};
    std::array<QLabel*, 10> Label11{};
    QPushButton* Command4 = nullptr;

    void UpdateIndexRow(int k);
    void ClearIndexRow(int k);
    void FilterIndexKey(int k, int& keyAscii);
    void SaveTipoListFiles();
    void CloseSetup();

    // --- Loaded-list preview (form2_preview.cpp) ---
    std::array<QPushButton*, 2> Command2{};
    std::array<ImageBox*, 6> Image3{};
    std::array<QLabel*, 6> Label6{};

    void PageThumbnails(int i);
    void StepPreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFolderBrowser();
    void BuildIndexRows();
    void BuildThumbnails();

    // Returns the lines of what the load could not read.
    QStringList LoadFolderToArchive(int16_t kind);
    // After a load, one message listing what it could not read.
    void ReportLoadProblems(const QStringList& problems);
    void ApplyTypeIcons();
    // The image list of the last load's archive.
    ImageList& LoadedImageList();
    // Tells the user that an index file could not be written, and what became of the files.
    void ReportSaveFailure(const QString& path, const QString& error, const QString& afterwards);
};
