#pragma once

#include "idcardrecord.h"

#include "customers/customerrow.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vonu {

// What the ID-card window does with a card in the customer register: finds its holder by
// citizen ID, or stores the holder from the card with the card snapshot as the first picture.
class IdCardDesk
{
public:
    // `dataFolder`: the data folder (DrivePath), ending in "/"; pictures go to its Images folder.
    IdCardDesk(const QSqlDatabase &customers, QString dataFolder);

    std::optional<CustomerRow> find(const IdCard &card) const;

    // Writes the card's columns into the holder's customer row, adding it (code = its own key)
    // when there is none. The first picture becomes Images/<first name>_<surname>.jpg (stored
    // relative to the data folder), a copy of the snapshot Images/Temp.jpg written whole and put
    // in place only once the row is stored; a file of that name that is not already this
    // customer's picture is never replaced (a numbered name is taken instead). Throws Failure.
    CustomerRow store(const IdCard &card, const QDate &today) const;

    // The snapshot file the card panel is saved to.
    QString snapshotFile() const;

private:
    // The picture file of the card holder: the customer's own when the name is already theirs,
    // else a new file made here (never replacing another). Sets `made` when it made one.
    QString pictureFile(const IdCard &card, const std::optional<CustomerRow> &holder, bool *made) const;

    QSqlDatabase m_db;
    QString m_dataFolder;
};

} // namespace vonu
