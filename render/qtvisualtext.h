#pragma once

#include "drawingprofile.h"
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
// draws (drawSquare()), and with Filtering::Bands the scissor test too,
// off again afterwards.
class QtVisualText : public QtVisual
{
    Q_OBJECT

public:
    QtVisualText(QtGeometrySquare *geometry, QOpenGLWidget *view, DrawingProfile::TextFiltering filtering);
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
    // The texture drawn now, of the whole picture; null when none is loaded
    // or the picture is empty.
    const QtTexture *texture() const { return m_texture.get(); }

    // How the distant lines, seen at a grazing angle and so foreshortened
    // along the picture's height, are kept legible:
    // - Anisotropic: the driver's anisotropic filtering of the texture
    //   (anisotropy samples along the line of sight).
    // - Bands: the text is drawn in bands of screen rows, from the picture
    //   and from copies of it squeezed to a half and a quarter of its
    //   height, each band from the copy squeezed about as much as the
    //   lines are foreshortened there (which depends on the row and the
    //   text's proportion alone: the eye and the tilt are fixed; see
    //   bandEdge()). Trilinear filtering of the copy then reads the mipmap
    //   level that the lines' width needs, as anisotropic filtering does,
    //   for 1.75 times the texture memory. A renderer in software filters
    //   anisotropically at several times the cost of the rest of the frame.
    // The view's drawing profile chooses: Bands where OpenGL draws in
    // software, Anisotropic elsewhere. Measured with bench/quality against a supersampled
    // rendering: the bands, read bandBias mipmap levels finer, get the near
    // text about as right as anisotropic filtering and the receding text
    // more right, and change from frame to frame no more than the
    // supersampled text does (no shimmer).
    using Filtering = DrawingProfile::TextFiltering;
    Filtering filtering() const { return m_filtering; }
    // How much finer the bands' textures are read than trilinear filtering
    // alone would read them, in mipmap levels (negative: finer).
    static constexpr float bandBias = -0.5f;
    // The bands: the first drawn from texture(), the others from copies of
    // the picture squeezed to a half and a quarter of its height.
    static constexpr int bands = 3;
    // Where the band drawn from the copy squeezed by squeeze (1, 2...)
    // meets the next, squeezed twice as much: the height on the projection
    // plane at unit distance (negative: below the eye; the view's top edge
    // is at 2 height / width) of the row whose lines are foreshortened
    // squeeze * sqrt 2 times, for a text proportion times as high as wide.
    static double bandEdge(int squeeze, double proportion);

    // Renders the text of the application's current state into a new texture
    // and replaces the old one; the clock goes on untouched. Works from
    // anywhere: the view's context is made current for the upload and the
    // caller's context is current again afterwards. A text that is not
    // loaded is skipped: it is laid out from the state of the moment it is.
    void createTexture();
    // The text laid out in the display font at 72 points of 96 dpi (96
    // pixels, whatever the screen's dpi), as coverage (QImage::Format_Alpha8;
    // drawn yellow), 1695 pixels wide at most and at most maxProportion times
    // as high as wide.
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
    // Draws the square in the pose given in the bands of rows
    // (Filtering::Bands); the scissor test is off afterwards.
    void drawInBands(const Pose &pose);

    float m_speed = 0.00006f;   // eye-space units per ms
    float m_duration = 180000;  // ms; the fade-out begins at half of it
    double m_proportion = 1.0;  // height / width of the rendered text
    bool m_loaded = false;
    QString m_textureText; // the face and the text m_texture shows
    std::unique_ptr<QtTexture> m_texture;
    std::unique_ptr<QtTexture> m_squeezed[bands - 1]; // a half and a quarter of the height
    Filtering m_filtering;
};
