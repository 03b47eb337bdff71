/*
 * Translates texts of Qt's file dialog, file system model and standard buttons into Thai, through
 * a translator that looks up exact context and source pairs in two constant tables. install adds
 * one translator to the application on its first call. Dialog texts are translated whenever asked
 * for. Button texts are translated only while a top-level QFileDialog exists, so buttons of other
 * boxes keep Qt's texts. A text not found returns an empty string.
 */
#include "filedialogtexts.h"

#include <QApplication>
#include <QFileDialog>

#include <algorithm>

namespace vonu {

namespace {

// One entry: the context and source text Qt asks with, and the Thai that replaces it.
struct Text
{
    const char *context;
    const char *source; // Qt 6's source text, exactly
    // A UTF-16 literal, turned into a QString by fromUtf16.
    const char16_t *thai;
};

// A mnemonic stays on its Latin letter, so Alt and that key work whatever the keyboard layout.
// Key sequences (Alt+Left) are left as Qt has them: they are read as keys, not shown.
constexpr Text DialogTexts[] = {
    {"QFileDialog", "Look in:", u"ค้นหาใน:"},
    {"QFileDialog", "Back", u"ย้อนกลับ"},
    {"QFileDialog", "Go back", u"กลับไปโฟลเดอร์ก่อนหน้า"},
    {"QFileDialog", "Forward", u"ไปข้างหน้า"},
    {"QFileDialog", "Go forward", u"ไปโฟลเดอร์ถัดไป"},
    {"QFileDialog", "Parent Directory", u"โฟลเดอร์ระดับบน"},
    {"QFileDialog", "Go to the parent directory", u"ไปโฟลเดอร์ระดับบน"},
    {"QFileDialog", "Create New Folder", u"สร้างโฟลเดอร์ใหม่"},
    {"QFileDialog", "Create a New Folder", u"สร้างโฟลเดอร์ใหม่"},
    {"QFileDialog", "List View", u"แสดงแบบรายการ"},
    {"QFileDialog", "Change to list view mode", u"แสดงแฟ้มแบบรายการ"},
    {"QFileDialog", "Detail View", u"แสดงแบบรายละเอียด"},
    {"QFileDialog", "Change to detail view mode", u"แสดงแฟ้มแบบรายละเอียด"},
    {"QFileDialog", "Sidebar", u"แถบที่เก็บแฟ้ม"},
    {"QFileDialog", "List of places and bookmarks", u"รายการที่เก็บแฟ้มและที่คั่นไว้"},
    {"QFileDialog", "Files", u"แฟ้ม"},
    {"QFileDialog", "Files of type:", u"ชนิดแฟ้ม:"},
    {"QFileDialog", "File &name:", u"ชื่อแฟ้ม(&N):"},
    {"QFileDialog", "Directory:", u"โฟลเดอร์:"},
    {"QFileDialog", "Directories", u"โฟลเดอร์"},
    {"QFileDialog", "&Open", u"เปิด(&O)"},
    {"QFileDialog", "&Save", u"บันทึก(&S)"},
    {"QFileDialog", "&Choose", u"เลือก(&C)"},
    {"QFileDialog", "Open", u"เปิดแฟ้ม"},
    {"QFileDialog", "Save As", u"บันทึกเป็น"},
    {"QFileDialog", "Find Directory", u"เลือกโฟลเดอร์"},
    {"QFileDialog", "All Files (*)", u"ทุกแฟ้ม (*)"},
    {"QFileDialog", "Show ", u"แสดง "},
    {"QFileDialog", "&Rename", u"เปลี่ยนชื่อ(&R)"},
    {"QFileDialog", "&Delete", u"ลบ(&D)"},
    {"QFileDialog", "Show &hidden files", u"แสดงแฟ้มที่ซ่อนไว้(&H)"},
    {"QFileDialog", "&New Folder", u"สร้างโฟลเดอร์ใหม่(&N)"},
    {"QFileDialog", "New Folder", u"โฟลเดอร์ใหม่"},
    {"QFileDialog", "Recent Places", u"ที่เปิดล่าสุด"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", u"มีแฟ้ม %1 อยู่แล้ว\nต้องการบันทึกทับแฟ้มเดิมหรือไม่"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     u"%1\nไม่พบแฟ้มนี้\nโปรดตรวจว่าพิมพ์ชื่อแฟ้มถูกต้อง"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     u"%1\nไม่พบโฟลเดอร์นี้\nโปรดตรวจว่าพิมพ์ชื่อโฟลเดอร์ถูกต้อง"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     u"'%1' ถูกป้องกันไม่ให้แก้ไข\nต้องการลบหรือไม่"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", u"ต้องการลบ '%1' หรือไม่"},
    {"QFileDialog", "Could not delete directory.", u"ลบโฟลเดอร์ไม่ได้"},
    {"QFileSystemModel", "Name", u"ชื่อ"},
    {"QFileSystemModel", "Size", u"ขนาด"},
    {"QFileSystemModel", "Type", u"ชนิด"},
    {"QFileSystemModel", "Date Modified", u"วันที่แก้ไข"},
    {"QFileSystemModel", "Computer", u"คอมพิวเตอร์"},
    {"QFileSystemModel", "Invalid filename", u"ชื่อแฟ้มใช้ไม่ได้"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation marks.",
     u"<b>ใช้ชื่อ \"%1\" ไม่ได้</b><p>โปรดตั้งชื่ออื่นที่สั้นกว่านี้ หรือไม่มีเครื่องหมายวรรคตอน"},
    {"QAbstractFileIconProvider", "Drive", u"ไดรฟ์"},
    {"QAbstractFileIconProvider", "Folder", u"โฟลเดอร์"},
};

// The standard buttons, as the platform themes name them.
constexpr Text ButtonTexts[] = {
    {"QPlatformTheme", "OK", u"ตกลง"},
    {"QPlatformTheme", "Cancel", u"ยกเลิก"},
    {"QPlatformTheme", "Open", u"เปิด"},
    {"QPlatformTheme", "Save", u"บันทึก"},
    {"QPlatformTheme", "&Yes", u"ใช่(&Y)"},
    {"QPlatformTheme", "&No", u"ไม่ใช่(&N)"},
    {"QPlatformTheme", "Close", u"ปิด"},
    {"QGnomeTheme", "&OK", u"ตกลง(&O)"},
    {"QGnomeTheme", "&Cancel", u"ยกเลิก(&C)"},
    {"QGnomeTheme", "&Save", u"บันทึก(&S)"},
    {"QGnomeTheme", "&Close", u"ปิด(&C)"},
};

// A linear search compared with qstrcmp, so a match must be exact in case, spacing and punctuation
// ("File &name:" needs its ampersand, "Show " its trailing blank).
template<std::size_t N>
const Text *find(const Text (&texts)[N], const char *context, const char *source)
{
    for (const Text &t : texts)
        if (qstrcmp(t.context, context) == 0 && qstrcmp(t.source, source) == 0)
            return &t;
    // Null means no entry, and translate then returns the empty string.
    return nullptr;
}

// Walks every top-level widget on each button lookup.
bool fileDialogExists()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return qobject_cast<QFileDialog *>(w); });
}

} // namespace

void FileDialogTexts::install()
{
    // The static runs installTranslator only once, however often install is called. The translator
    // is parented to qApp, which deletes it.
    static const bool installed = QCoreApplication::installTranslator(new FileDialogTexts(qApp));
    Q_UNUSED(installed);
}

QString FileDialogTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    // A null context or source cannot match, so the text is left to Qt.
    if (!context || !sourceText)
        return {};
    // Contexts keep the tables apart: "Open" in QFileDialog is "เปิดแฟ้ม", while "Open" in
    // QPlatformTheme is "เปิด".
    if (const Text *t = find(DialogTexts, context, sourceText))
        return QString::fromUtf16(t->thai);
    // A file dialog makes its buttons while it is constructed, and so does the box it asks with.
    if (const Text *t = find(ButtonTexts, context, sourceText); t && fileDialogExists())
        return QString::fromUtf16(t->thai);
    // An empty result tells Qt the text is not translated here, so it tries other translators and
    // finally uses the source text.
    return {};
}

} // namespace vonu
