#pragma once

#include "qtvisual.h"

#include <QImage>
#include <QStaticText>

#include <memory>

class QtTexture;

// The crawl text: the current episode's text (or the user's own) laid out
// once per change as yellow rich text on transparency, then drawn tipped
// back by 85 degrees below the eye, moving away at constant speed. Fully
// opaque for 90 s, faded out by 100 s, finished from then on.
//
// GL state: the view's on entry and on exit (see QtVisual), under the
// perspective set-up, which it sets itself; the alpha test is on while it
// draws (drawSquare()).
class QtVisualText : public QtVisual
{
    Q_OBJECT

public:
    QtVisualText(QtGeometrySquare *geometry, QOpenGLWidget *view);
    ~QtVisualText() override;

    // Starts the clock; the text is laid out when its stage needs it
    // (loadPicture(), or the first frame).
    void initializeGL() override;
    void paintGL() override;

    // Lays out the text into a texture unless that is done; the view's
    // context must be current.
    void loadPicture();
    // Frees the texture until the next loadPicture(); the view's context
    // must be current.
    void freePicture();
    // The texture drawn now; null when none is loaded or the picture is empty.
    const QtTexture *texture() const { return m_texture.get(); }

    // Renders the text of the application's current state into a new texture
    // and replaces the old one; the clock goes on untouched. Works from
    // anywhere: the view's context is made current for the upload and the
    // caller's context is current again afterwards. A text that is not
    // loaded is skipped: it is laid out from the state of the moment it is.
    void createTexture();
    // The text laid out in the display font at 72 points, as coverage
    // (QImage::Format_Alpha8; drawn yellow), 1695 pixels wide at most and at
    // most maxProportion times as high as wide.
    QImage renderImage() const;

    // The tallest picture of the crawl, as a multiple of its width. The text
    // is tipped back by 85 degrees and set 0.6 below the eye, so the top of
    // a picture up to 0.6 / cos 85 degrees = 6.88 times as high as wide stays
    // below the horizon and recedes towards a point below the centre: the
    // crawl shows all of it. A longer picture would start above the horizon,
    // where the text stands like a wall, and costs memory for lines that no
    // one can read; at 1695 pixels wide this is 11,660 pixels, about a
    // hundred lines of the 72-point face.
    static constexpr double maxProportion = 6.88;

    // The text is seen at a grazing angle: its texture is filtered with this
    // many samples along the line of sight (where the driver can), which
    // keeps distant lines legible where trilinear filtering alone blurs
    // them. Measured with bench/quality against a supersampled rendering,
    // and against the frame's cost with bench/saver.
    static constexpr float anisotropy = 4;
    // The custom text if the user chose it, else the current episode's text;
    // empty for an episode outside 0..8.
    QStaticText staticText() const;

private:
    float m_speed = 0.00006f;   // eye-space units per ms
    float m_duration = 180000;  // ms; the fade-out begins at half of it
    double m_proportion = 1.0;  // height / width of the rendered text
    bool m_loaded = false;
    QString m_textureText; // the face and the text m_texture shows
    std::unique_ptr<QtTexture> m_texture;
};
