/*
 * Keeps the documents the scripts have made and turns them into the JSON model. addDocument
 * numbers each new document and gives it its empty pages. frontDocument hands the last one made to
 * the scripts that draw or place on it. toJson writes every document with its pages, in the order
 * they were made, under the given version.
 */
#include "standin/DocumentModel.h"

#include <QJsonArray>

namespace standin {

ModelDocument &DocumentModel::addDocument(ModelDocument document, int pageCount)
{
    // Numbers count from 1 in the order of adding: with two documents held, the next one added
    // gets 3.
    document.number = static_cast<int>(m_documents.size()) + 1;
    document.pages.assign(static_cast<std::size_t>(pageCount), ModelPage{});
    m_documents.push_back(std::move(document));
    // The reference points into the vector and holds only until the next document is added.
    return m_documents.back();
}

ModelDocument *DocumentModel::frontDocument()
{
    return m_documents.empty() ? nullptr : &m_documents.back();
}

QJsonObject DocumentModel::toJson(const QString &version) const
{
    QJsonArray documents;
    for (const ModelDocument &document : m_documents) {
        QJsonObject object{
            {QStringLiteral("number"), document.number},
            {QStringLiteral("script"), document.script},
            {QStringLiteral("parameters"), document.parameters},
            {QStringLiteral("pageWidth"), document.pageWidth},
            {QStringLiteral("pageHeight"), document.pageHeight},
            {QStringLiteral("pageCount"), static_cast<int>(document.pages.size())},
        };
        // Frame, columns and rows appear only when the document has them, so a plain document
        // carries no grid keys.
        if (document.frame)
            object.insert(QStringLiteral("frame"), *document.frame);
        if (document.signature) {
            object.insert(QStringLiteral("columns"), document.columns);
            object.insert(QStringLiteral("rows"), document.rows);
        }
        QJsonArray pages;
        int number = 0;
        for (const ModelPage &page : document.pages) {
            QJsonArray frames;
            for (const QJsonObject &frame : page.frames)
                frames.append(frame);
            QJsonArray placed;
            for (const QJsonObject &placement : page.placed)
                placed.append(placement);
            pages.append(QJsonObject{{QStringLiteral("page"), ++number},
                                     {QStringLiteral("frames"), frames},
                                     {QStringLiteral("placed"), placed}});
        }
        object.insert(QStringLiteral("pages"), pages);
        documents.append(object);
    }
    return QJsonObject{{QStringLiteral("version"), version},
                       {QStringLiteral("documents"), documents}};
}

} // namespace standin
