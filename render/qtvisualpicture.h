#pragma once

#include "qtvisual.h"

#include <QSize>
#include <QString>

#include <memory>

class QtTexture;

// A visual that shows one picture of the resources: the intro, the star
// field and the logo. The picture is decoded and uploaded only when its
// stage needs it, at the visual's first frame or earlier when the owner
// loads it ahead, and no larger than it can be seen. The owner frees it when
// its stage is over.
class QtVisualPicture : public QtVisual
{
    Q_OBJECT

public:
    ~QtVisualPicture() override;

    // Starts the clock; the picture waits for loadPicture().
    void initializeGL() override;

    // Loads the picture into a texture unless it is loaded; the view's
    // context must be current.
    void loadPicture();
    // Frees the texture until the next loadPicture(); the view's context
    // must be current.
    void freePicture();
    // The texture drawn now; null when none is loaded or the picture is empty.
    const QtTexture *texture() const { return m_texture.get(); }

protected:
    // Where the picture is drawn. Flat under the orthographic set-up, whole
    // inside the view (Contain) or covering it (Cover): the texture is the
    // picture at the size it is drawn on the view, read texel for pixel.
    // Receding under the perspective set-up, seen at any size: the texture
    // is at most as wide as the view's screen, with mipmaps.
    enum class Placement { Contain, Cover, Receding };

    QtVisualPicture(QtGeometrySquare *geometry, QOpenGLWidget *view, const QString &path, Placement placement);

    // Loads the picture if needed, at the view's present size if it is flat;
    // null when it holds none (a resource that failed to load).
    QtTexture *picture();
    // Width / height of the picture; 1 until it is loaded or if it is empty.
    double aspect() const { return m_aspect; }

    // Draws a flat picture's texture at the given opacity (0..1) under the
    // orthographic set-up, which it sets, placed as the picture's placement
    // says. Blending and multisampling are off for the draw and on again
    // after it (with Depth::Cleared multisampling stays on). With
    // Depth::Cleared every pixel it draws also gets the depth of a cleared
    // buffer (the depth test on for the draw, always passing, at the far
    // end of the depth range), for no more work than the picture's.
    enum class Depth { Untouched, Cleared };
    void drawFlat(QtTexture *texture, float opacity, Depth depth = Depth::Untouched);

private:
    // The texture's size for a picture of the given size on this view.
    QSize textureSize(const QSize &picture) const;
    // The x and y scales of the square that show the flat picture as its
    // placement says (see orthographicScale()).
    QSizeF flatScale() const;
    // The size the flat picture covers on the view, in device pixels.
    QSizeF drawnSize() const;

    QString m_path;
    Placement m_placement;
    bool m_loaded = false;
    double m_aspect = 1.0;
    QSize m_pictureSize;  // of the picture itself, once loaded
    QSize m_textureSize;  // asked for at the last load
    std::unique_ptr<QtTexture> m_texture;
};
