#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

// One gallery entry: a display name, a short description, the address of a
// web page about it and its picture. Entries are built by their subclasses
// and do not change afterwards.
class QtCharacter : public QObject
{
    Q_OBJECT

public:
    explicit QtCharacter(QObject *parent = nullptr);
    ~QtCharacter() override;

    void setDescription(const QString &description) { m_description = description; }
    void setUrl(const QString &url) { m_url = url; }
    void setName(const QString &name) { m_name = name; }
    // Keeps a copy of image; the copy shares the pixels, nothing is copied.
    void setImage(const QImage &image);
    // The picture is the image in this file, decoded the first time image()
    // is asked for: a gallery decodes only the pictures it shows.
    void setImageFile(const QString &path);

    QString description() const { return m_description; }
    QString url() const { return m_url; }
    QString name() const { return m_name; }
    // Null only before the first setImage or setImageFile; may point to a
    // null image (a file that is missing or cannot be decoded).
    const QImage *image() const;

private:
    QString m_description;
    QString m_url;
    QString m_name;
    QString m_imageFile; // decoded into m_image when first asked for
    mutable std::unique_ptr<QImage> m_image;
};
