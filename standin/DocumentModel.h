#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace standin {

// One page of a document, or one side of a signature sheet: the frames drawn on it and the
// pages placed on it, each with every parameter its script received.
struct ModelPage {
    QList<QJsonObject> frames;
    QList<QJsonObject> placed;
};

struct ModelDocument {
    int number = 0; // documents are numbered from 1 in the order they were made
    QString script; // the script that made it
    QJsonObject parameters;
    double pageWidth = 0;
    double pageHeight = 0;
    std::optional<QJsonObject> frame; // the frame the document script drew on every page
    bool signature = false;
    int columns = 0; // signature documents: the grid of each side
    int rows = 0;
    std::vector<ModelPage> pages;
};

// What InDesign holds while the stand-in runs: the documents made so far. Scripts work on the
// front document, the one made last.
class DocumentModel {
public:
    ModelDocument &addDocument(ModelDocument document, int pageCount);
    [[nodiscard]] ModelDocument *frontDocument();
    [[nodiscard]] const std::vector<ModelDocument> &documents() const { return m_documents; }

    [[nodiscard]] QJsonObject toJson(const QString &version) const;

private:
    std::vector<ModelDocument> m_documents;
};

} // namespace standin
