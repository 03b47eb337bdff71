// The contract window and its contract as stored: shown again after the program's own writes
// elsewhere, and the refusals of a write made from an older reading.
#include "contractwindow.h"

#include "contractdeletepanel.h"

#include "common/actionboundary.h"
#include "common/contractwrites.h"
#include "common/database.h"
#include "common/messenger.h"
#include "common/session.h"
#include "contracts/store/contractreader.h"

namespace vonu {

// A save the store refused: a contract changed since the window read it keeps what was typed and
// is offered again as stored; one gone says where it went.
void ContractWindow::refuseStaleSave(const Refusal &refused)
{
    offerReload(ExplainRefusal(refused, Database::loan(), Session::login().archivePath(), m_policyNo, m_reading,
                               ChangedText::SaveNotDone));
}

void ContractWindow::offerReload(const Refusal &shown)
{
    if (shown.code != u"changed-elsewhere") {
        showMessage(shown.message, shown.title, Message::Icon::Critical);
        return;
    }
    if (!holdsUnstoredTyping()) {
        // Nothing typed to lose: the window takes the contract as stored now, and says so.
        const bool reloaded = runTrapped([this] { reload(); }, ErrorTitle, Message::Icon::Critical);
        showMessage(shown.message
                        + (reloaded ? QStringLiteral("\n\nหน้าจอนี้แสดงสัญญาตามข้อมูลล่าสุดแล้ว กรุณาตรวจดูก่อนทำรายการอีกครั้ง") : QString()),
                    shown.title, Message::Icon::Warning);
        return;
    }
    if (askYesNo(shown.message
                     + QStringLiteral("\n\nต้องการเปิดสัญญานี้ใหม่ตามข้อมูลล่าสุดหรือไม่ (ตอบ Yes ข้อมูลที่แก้ไขไว้บนหน้าจอจะหายไป"
                                      " ตอบ No เพื่อเก็บข้อมูลที่พิมพ์ไว้บนหน้าจอ จดไว้ แล้วจึงเปิดสัญญาใหม่)"),
                 shown.title, Message::Icon::Warning))
        reload();
}

void ContractWindow::reload()
{
    clearForm(); // a box the stored contract leaves empty keeps nothing typed
    loadContract();
    markUnchanged();
}

void ContractWindow::storedContractWritten(const QString &policyNo, const QObject *origin)
{
    if (origin == this || origin == m_delete || m_policyMode != u"Edit" || !ContractWrites::concerns(policyNo, m_policyNo))
        return;
    runTrapped(
        [this] {
            // Gone, it stays as shown: its save and delete say where it went.
            const std::optional<ContractReading> now = ReadContract(Database::loan(), m_policyNo);
            if (!now || *now == m_reading || holdsUnstoredTyping())
                return;
            reload();
        },
        ErrorTitle, Message::Icon::Critical);
}

} // namespace vonu
