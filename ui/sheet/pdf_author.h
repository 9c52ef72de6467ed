#pragma once

// Qt's PDF writer puts a title into a document's information dictionary but
// no author. The author goes in afterwards as a PDF incremental update: the
// dictionary again with /Author, a cross-reference section for it and a
// trailer that points back at the original one. Readers take the last
// version of an object, so the original bytes stay as they were.

#include <QByteArray>
#include <QString>

namespace ui::sheet {

// The document with the author added; unchanged where its trailer or its
// information dictionary is not where a PDF keeps them.
QByteArray WithAuthor(const QByteArray& pdf, const QString& author);

} // namespace ui::sheet
