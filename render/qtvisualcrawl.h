#pragma once

#include "drawingprofile.h"
#include "framedamage.h"
#include "qtvisual.h"
#include "sequencemarks.h"

#include <memory>

class QtVisualIntro;
class QtVisualKorvanel;
class QtVisualSpace;
class QtVisualText;

// The director of the title sequence. Owns its four visuals and draws, each
// frame, those of the current stage, in this order:
//
//   Intro          intro
//   Logo           star field, logo
//   Logo and text  star field, logo, text
//   Text           star field, text
//
// Each visual sets its own projection: the intro and the star field the
// orthographic set-up, the logo and the text the perspective one.
//
// The visuals' signals move it on: intro finished -> Logo (star field and
// logo restarted), logo startText -> Logo and text (text restarted), logo
// finished -> Text, text finished -> next episode unless it is fixed, then
// Intro again. A stage change takes effect from the next frame. On the
// application's textChanged the text is rendered again in place.
//
// The crawls of all views take those steps together (SequenceMarks): a
// visual restarts at the moment the first crawl took the step, and only
// that crawl moves the episode on.
//
// The star field is still once faded in, so a frame keeps what the last one
// drew of it and draws it again only where the logo and the text drew
// (FrameDamage keeps the account).
//
// A picture is held only while its stage can show it: the intro's from the
// start of a cycle (loaded before its clock starts) to its end; the star
// field's, the logo's and the text's from the end of the intro (loaded
// together, before any of them shows) until the logo or the text is
// finished.
//
// GL state: the view's on entry and on exit (see QtVisual), under the
// projection of the last visual it drew. It clears the colour, the depth
// and the stencil where the frame is drawn whole, and limits the star field
// with the scissor and stencil tests (both off again after the frame) where
// the rest of the frame is kept: the logo and the text leave stencil 1 on
// every pixel they draw, which the next frame gives back to the star field.
class QtVisualCrawl : public QtVisual
{
    Q_OBJECT

public:
    QtVisualCrawl(QtGeometrySquare *geometry, QOpenGLWidget *view, const DrawingProfile &profile);
    ~QtVisualCrawl() override;

    // Initialises the four visuals (which starts their clocks); the stage
    // stays as it is, and the pictures it shows are loaded again, all but
    // the intro's: at the clock's start it is black, and the view's first
    // frame goes on screen without waiting for a picture.
    void initializeGL() override;
    // Loads the pictures of the stage now drawn, ahead of the frames that
    // show them; the view's context must be current.
    void loadPictures();
    void paintGL() override;
    // The viewport of the frames to come, for the crawl and its visuals.
    void setViewport(const QRect &viewport) override;

    // The view's framebuffer was made anew (its size changed) or holds
    // another frame: the next frame draws the whole view.
    void redrawAll() { m_damage.lose(); }

    // What the last paintGL() changed, in framebuffer pixels from the bottom
    // left: where the logo and the text were and are, once the star field
    // is kept; the whole viewport otherwise. Empty when the frame changed
    // nothing.
    QRect changedRect() const { return m_damage.changed(); }

private:
    // The star field: whole, or where the last frame's logo and text drew
    // when the rest of the view still shows it. Leaves the stencil test on,
    // marking what the visuals drawn next draw on, until endFrame().
    void drawBackground();
    // The drawing steps of the four stages.
    void drawIntro();
    void drawLogo();
    void drawLogoAndText();
    void drawText();
    // Ends a frame in which the logo and the text fell where given (empty:
    // not drawn), and the marking.
    void endFrame(const QRect &first, const QRect &second);

    // Takes a step of the present cycle: its moment, shared with the other
    // views' crawls.
    SequenceMarks::Mark takeStep(SequenceMarks::Step step);

    // A member function rather than a std::function: switching stages in the
    // middle of a frame allocates nothing.
    using DrawingStep = void (QtVisualCrawl::*)();

    DrawingStep m_drawingStep;
    // What the framebuffer keeps of the last frame: with the star field
    // steady (QtVisualSpace::isSteady()), all but where the logo and the
    // text were.
    FrameDamage m_damage;
    std::shared_ptr<SequenceMarks> m_marks;
    int m_cycle = 0; // the cycles this crawl has ended
    std::unique_ptr<QtVisualIntro> m_intro;
    std::unique_ptr<QtVisualSpace> m_space;
    std::unique_ptr<QtVisualKorvanel> m_logo;
    std::unique_ptr<QtVisualText> m_text;
};
