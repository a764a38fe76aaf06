#pragma once

#include "qtvisual.h"

#include <QString>

#include <memory>

class QtTexture;

// A visual that shows one picture of the resources: the intro, the star
// field and the logo. The picture is decoded and uploaded only when its
// stage needs it, at the visual's first frame or earlier when the owner
// loads it ahead, no larger than the view's screen can show; views whose
// contexts share, share it. The owner frees it when its stage is over.
class QtVisualPicture : public QtVisual
{
    Q_OBJECT

public:
    ~QtVisualPicture() override;

    // Makes the shared square ready and starts the clock; the picture waits
    // for loadPicture().
    void initializeGL() override;

    // Loads the picture into a texture unless it is loaded; the view's
    // context must be current.
    void loadPicture();
    // Frees the texture until the next loadPicture(); the view's context
    // must be current.
    void freePicture();
    bool isPictureLoaded() const { return m_loaded; }
    // The texture drawn now; null when none is loaded or the picture is empty.
    const QtTexture *texture() const { return m_texture.get(); }

protected:
    // How large a picture the view's screen can use: one shown whole inside
    // it (Contain), one that covers it (Cover), one that is at most as wide
    // (Width). The texture is made smaller where the picture is larger.
    enum class Bound { Contain, Cover, Width };

    QtVisualPicture(QtGeometrySquare *geometry, QOpenGLWidget *view, const QString &path, Bound bound);

    // Loads the picture if needed; null when it holds none (a resource that
    // failed to load).
    QtTexture *picture();
    // Width / height of the picture; 1 until it is loaded or if it is empty.
    double aspect() const { return m_aspect; }

private:
    QString m_path;
    Bound m_bound;
    bool m_loaded = false;
    double m_aspect = 1.0;
    std::shared_ptr<QtTexture> m_texture;
};
