<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About DraVik</source>
        <translation>Über DraVik</translation>
    </message>
    <message>
        <source>Built with Qt %1</source>
        <translation>Erstellt mit Qt %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CAnimationsDlg</name>
    <message>
        <source>Animations</source>
        <translation>Animationen</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Edit Animations</source>
        <translation>Animationen bearbeiten</translation>
    </message>
</context>
<context>
    <name>CChildFrame</name>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>The drawing. Choose a tool and drag here to add an item; with the Pointer, click or drag a frame to select, drag to move, drag a handle to resize. The right button opens the commands for the selection.</source>
        <translation>Die Zeichnung. Wählen Sie ein Werkzeug und ziehen Sie hier, um ein Element hinzuzufügen; mit dem Zeiger klicken oder einen Rahmen aufziehen, um auszuwählen, ziehen, um zu verschieben, an einem Anfasser ziehen, um die Größe zu ändern. Die rechte Maustaste öffnet die Befehle für die Auswahl.</translation>
    </message>
    <message>
        <source>The SVG preview: the drawing as a web browser shows its SVG, animations included. View &gt; Preview brings it up to date.</source>
        <translation>Die SVG-Vorschau: die Zeichnung, wie ein Webbrowser ihr SVG zeigt, mit Animationen. Ansicht &gt; Vorschau bringt sie auf den neuesten Stand.</translation>
    </message>
</context>
<context>
    <name>CDocumentAutosave</name>
    <message>
        <source>The unsaved changes to %1 could not be kept for recovery: %2</source>
        <translation>Die ungespeicherten Änderungen an %1 konnten nicht zur Wiederherstellung aufbewahrt werden: %2</translation>
    </message>
</context>
<context>
    <name>CDravikDoc</name>
    <message>
        <source>DraVik Files (*.dkd)|*.dkd|All Files (*.*)|*.*||</source>
        <translation>DraVik-Dateien (*.dkd)|*.dkd|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Svg Files (*.svg)|*.svg|All Files (*.*)|*.*||</source>
        <translation>SVG-Dateien (*.svg)|*.svg|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Save SVG</source>
        <translation>Als SVG speichern</translation>
    </message>
</context>
<context>
    <name>CFontDialog</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farbe...</translation>
    </message>
</context>
<context>
    <name>CLinePropsDlg</name>
    <message>
        <source>&amp;Fill Color...</source>
        <translation>&amp;Füllfarbe...</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source> Arrow style </source>
        <translation> Pfeilform </translation>
    </message>
    <message>
        <source>Bloc&amp;k</source>
        <translation>&amp;Block</translation>
    </message>
    <message>
        <source>&amp;Blades</source>
        <translation>Kli&amp;ngen</translation>
    </message>
    <message>
        <source>Arrow&amp;head</source>
        <translation>&amp;Pfeilspitze</translation>
    </message>
    <message>
        <source>&amp;Diamond</source>
        <translation>&amp;Raute</translation>
    </message>
    <message>
        <source>&amp;Crows foot</source>
        <translation>Krä&amp;henfuß</translation>
    </message>
    <message>
        <source>Line &amp;Thickness:</source>
        <translation>Linien&amp;stärke:</translation>
    </message>
    <message>
        <source>Line &amp;Style:</source>
        <translation>Linien&amp;art:</translation>
    </message>
    <message>
        <source>H&amp;yperlink:</source>
        <translation>H&amp;yperlink:</translation>
    </message>
    <message>
        <source>&amp;Arrows</source>
        <translation>Pfeil&amp;e</translation>
    </message>
    <message>
        <source>Line Properties</source>
        <translation>Linieneigenschaften</translation>
    </message>
</context>
<context>
    <name>CLineSampleCombo</name>
    <message>
        <source>No Line</source>
        <translation>Keine Linie</translation>
    </message>
    <message>
        <source>2 pixels</source>
        <translation>2 Pixel</translation>
    </message>
    <message>
        <source>3 pixels</source>
        <translation>3 Pixel</translation>
    </message>
    <message>
        <source>5 pixels</source>
        <translation>5 Pixel</translation>
    </message>
    <message>
        <source>8 pixels</source>
        <translation>8 Pixel</translation>
    </message>
    <message>
        <source>10 pixels</source>
        <translation>10 Pixel</translation>
    </message>
    <message>
        <source>12 pixels</source>
        <translation>12 Pixel</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Durchgezogen</translation>
    </message>
    <message>
        <source>Dashed</source>
        <translation>Gestrichelt</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Gepunktet</translation>
    </message>
    <message>
        <source>Dash dot</source>
        <translation>Strich-Punkt</translation>
    </message>
    <message>
        <source>Dash dot dot</source>
        <translation>Strich-Punkt-Punkt</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>DraVik Help</source>
        <translation>DraVik-Hilfe</translation>
    </message>
</context>
<context>
    <name>CMovePropsDlg</name>
    <message>
        <source>Free&amp;ze when finished</source>
        <translation>Am Ende &amp;anhalten</translation>
    </message>
    <message>
        <source>Distance to move (pixels)</source>
        <translation>Zu bewegende Strecke (Pixel)</translation>
    </message>
    <message>
        <source>&amp;Horizontal</source>
        <translation>&amp;Waagerecht</translation>
    </message>
    <message>
        <source>&amp;Vertical</source>
        <translation>&amp;Senkrecht</translation>
    </message>
    <message>
        <source> Move </source>
        <translation> Bewegung </translation>
    </message>
    <message>
        <source>&amp;From current position</source>
        <translation>&amp;Von der aktuellen Position</translation>
    </message>
    <message>
        <source>&amp;To current position</source>
        <translation>&amp;Zur aktuellen Position</translation>
    </message>
    <message>
        <source>&amp;Start time (seconds)</source>
        <translation>S&amp;tartzeit (Sekunden)</translation>
    </message>
    <message>
        <source>&amp;Duration (seconds)</source>
        <translation>&amp;Dauer (Sekunden)</translation>
    </message>
    <message>
        <source> Repeats </source>
        <translation> Wiederholungen </translation>
    </message>
    <message>
        <source>&amp;Repeat indefinitely</source>
        <translation>&amp;Endlos wiederholen</translation>
    </message>
    <message>
        <source>&amp;Number of repeats</source>
        <translation>A&amp;nzahl der Wiederholungen</translation>
    </message>
    <message>
        <source>Edit Move Properties</source>
        <translation>Bewegungseigenschaften bearbeiten</translation>
    </message>
</context>
<context>
    <name>CPenBrushDlg</name>
    <message>
        <source>Line &amp;Color...</source>
        <translation>&amp;Linienfarbe...</translation>
    </message>
    <message>
        <source>&amp;No Fill</source>
        <translation>&amp;Keine Füllung</translation>
    </message>
    <message>
        <source>Line &amp;Thickness:</source>
        <translation>Linien&amp;stärke:</translation>
    </message>
    <message>
        <source>Line &amp;Style:</source>
        <translation>Linien&amp;art:</translation>
    </message>
    <message>
        <source>H&amp;yperlink:</source>
        <translation>H&amp;yperlink:</translation>
    </message>
</context>
<context>
    <name>CPreviewPlayback</name>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Paused while hidden</source>
        <translation>Angehalten, solange verborgen</translation>
    </message>
    <message>
        <source>Paused while minimized</source>
        <translation>Angehalten, solange minimiert</translation>
    </message>
    <message>
        <source>Paused while the window is inactive</source>
        <translation>Angehalten, solange das Fenster inaktiv ist</translation>
    </message>
    <message>
        <source>Paused while another drawing is active</source>
        <translation>Angehalten, solange eine andere Zeichnung aktiv ist</translation>
    </message>
</context>
<context>
    <name>CRecoveryDlg</name>
    <message>
        <source>Never saved</source>
        <translation>Nie gespeichert</translation>
    </message>
    <message>
        <source>%1
%2
Last changed %3</source>
        <translation>%1
%2
Zuletzt geändert: %3</translation>
    </message>
    <message>
        <source>Recover Drawings</source>
        <translation>Zeichnungen wiederherstellen</translation>
    </message>
    <message>
        <source>DraVik did not close properly, and these drawings had changes that were not saved. Recover them to go on where you left off, with Undo as it was.</source>
        <translation>DraVik wurde nicht richtig beendet, und diese Zeichnungen hatten Änderungen, die nicht gespeichert waren. Stellen Sie sie wieder her, um dort weiterzuarbeiten, wo Sie aufgehört haben; Rückgängig arbeitet wie zuvor.</translation>
    </message>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>Discard the unsaved changes to %1? They cannot be recovered afterwards.</source>
        <translation>Die ungespeicherten Änderungen an %1 verwerfen? Sie lassen sich danach nicht mehr wiederherstellen.</translation>
    </message>
</context>
<context>
    <name>CRecoveryManager</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1
It was left where it is.</source>
        <translation>%1
Die Datei blieb, wo sie ist.</translation>
    </message>
    <message>
        <source>%1
It was kept as %2.</source>
        <translation>%1
Die Datei wurde als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>Some drawings kept for recovery cannot be read:

%1</source>
        <translation>Einige zur Wiederherstellung aufbewahrte Zeichnungen können nicht gelesen werden:

%1</translation>
    </message>
</context>
<context>
    <name>CRecoverySession</name>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>CRectPropsDlg</name>
    <message>
        <source>Fill Color...</source>
        <translation>Füllfarbe...</translation>
    </message>
    <message>
        <source>Rounded Corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Rectangle Properties</source>
        <translation>Rechteckeigenschaften</translation>
    </message>
</context>
<context>
    <name>CShapePropsDlg</name>
    <message>
        <source>&amp;Fill Color...</source>
        <translation>&amp;Füllfarbe...</translation>
    </message>
    <message>
        <source>Shape Properties</source>
        <translation>Formeigenschaften</translation>
    </message>
</context>
<context>
    <name>CStencilPalette</name>
    <message>
        <source>The stencil folder %1 cannot be made.</source>
        <translation>Der Schablonenordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>A stencil named %1 exists already. Replace it?</source>
        <translation>Eine Schablone namens %1 gibt es bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Stencils</source>
        <translation>Schablonen</translation>
    </message>
    <message>
        <source>Connector</source>
        <translation>Verbinder</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Hard disk</source>
        <translation>Festplatte</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Offline storage</source>
        <translation>Offline-Speicher</translation>
    </message>
    <message>
        <source>Terminator</source>
        <translation>Grenzstelle</translation>
    </message>
    <message>
        <source>Actor</source>
        <translation>Akteur</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Chord</source>
        <translation>Kreisabschnitt</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Kurve</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>CStencilsDlg</name>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>&amp;No Stencil</source>
        <translation>&amp;Keine Schablone</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Stencils</source>
        <translation>Schablonen</translation>
    </message>
</context>
<context>
    <name>CSvgCodeDlg</name>
    <message>
        <source>&amp;Copy to clipboard</source>
        <translation>In die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>Viewing SVG Code</source>
        <translation>SVG-Code ansehen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CSvgViewHtml</name>
    <message>
        <source>The preview cannot be shown: the web browser component that draws it could not be started.

The drawing can still be edited, saved and written as SVG.</source>
        <translation>Die Vorschau kann nicht angezeigt werden: Die Webbrowser-Komponente, die sie zeichnet, konnte nicht gestartet werden.

Die Zeichnung kann weiterhin bearbeitet, gespeichert und als SVG geschrieben werden.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause the animations</source>
        <translation>Die Animationen anhalten</translation>
    </message>
    <message>
        <source>Play the animations</source>
        <translation>Die Animationen abspielen</translation>
    </message>
    <message>
        <source> (the drawing has changed since; Play shows it)</source>
        <translation> (die Zeichnung hat sich seitdem geändert; Abspielen zeigt sie)</translation>
    </message>
    <message>
        <source>The preview stopped: the web browser component that draws it ended unexpectedly.

Preview again to retry.</source>
        <translation>Die Vorschau ist stehen geblieben: Die Webbrowser-Komponente, die sie zeichnet, wurde unerwartet beendet.

Rufen Sie die Vorschau erneut auf, um es noch einmal zu versuchen.</translation>
    </message>
    <message>
        <source>Open %1 in your browser?</source>
        <translation>%1 in Ihrem Browser öffnen?</translation>
    </message>
    <message>
        <source>The preview does not follow this link: %1 (only http, https and mailto links open, in your browser)</source>
        <translation>Die Vorschau folgt diesem Verweis nicht: %1 (nur http-, https- und mailto-Verweise werden geöffnet, in Ihrem Browser)</translation>
    </message>
</context>
<context>
    <name>CTextPropsDlg</name>
    <message>
        <source>Font...</source>
        <translation>Schriftart...</translation>
    </message>
    <message>
        <source> Justify </source>
        <translation> Zeilenausrichtung </translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source> Align </source>
        <translation> Ausrichtung </translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Text Properties</source>
        <translation>Texteigenschaften</translation>
    </message>
</context>
<context>
    <name>CZoomField</name>
    <message>
        <source>Zoom</source>
        <translation>Vergrößerung</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the preview did not load in time</source>
        <translation>die Vorschau wurde nicht rechtzeitig geladen</translation>
    </message>
    <message>
        <source>no drawing is open to preview</source>
        <translation>keine Zeichnung ist zur Vorschau geöffnet</translation>
    </message>
    <message>
        <source>the preview could not be shown</source>
        <translation>die Vorschau konnte nicht angezeigt werden</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the preview file could not be written</source>
        <translation>die Vorschaudatei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Qt-spezifischen Optionen an.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Versionsinformation an.</translation>
    </message>
    <message>
        <source>Draw a picture with smoothed edges (1, the default) or pixel for pixel as the screen shows it (0).</source>
        <translation>Ein Bild mit geglätteten Kanten zeichnen (1, die Voreinstellung) oder Pixel für Pixel, wie der Bildschirm es zeigt (0).</translation>
    </message>
    <message>
        <source>Allow pictures (.png, .pdf) of up to N million pixels (default 50).</source>
        <translation>Bilder (.png, .pdf) mit bis zu N Millionen Pixeln erlauben (Voreinstellung 50).</translation>
    </message>
    <message>
        <source>A testing aid: open FILE in the editor, preview it, save a picture of the window to OUT.png once the preview has loaded, and quit.</source>
        <translation>Eine Testhilfe: FILE im Editor öffnen, die Vorschau zeigen, ein Bild des Fensters nach OUT.png speichern, sobald die Vorschau geladen ist, und beenden.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>--export-antialias takes 0 or 1.</source>
        <translation>--export-antialias nimmt 0 oder 1.</translation>
    </message>
    <message>
        <source>--preview-and-screenshot needs a picture file name and a drawing.</source>
        <translation>--preview-and-screenshot braucht einen Bilddateinamen und eine Zeichnung.</translation>
    </message>
    <message>
        <source>--max-megapixels needs a positive number of megapixels.</source>
        <translation>--max-megapixels braucht eine positive Anzahl Megapixel.</translation>
    </message>
    <message>
        <source>--export-filename needs a file name.</source>
        <translation>--export-filename braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>Usage: %1 [options] %2</source>
        <translation>Aufruf: %1 [Optionen] %2</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>the picture would be %1 (%2 megapixels), more than the %3 megapixels allowed; --max-megapixels=N raises the limit</source>
        <translation>das Bild hätte %1 (%2 Megapixel), mehr als die erlaubten %3 Megapixel; --max-megapixels=N hebt die Grenze an</translation>
    </message>
    <message>
        <source>cannot load the picture part: %1</source>
        <translation>der Bildteil kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>cannot export to this type of file; the name must end in .svg, .dkd, .dks, .png or .pdf</source>
        <translation>in diese Art von Datei kann nicht exportiert werden; der Name muss auf .svg, .dkd, .dks, .png oder .pdf enden</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>cannot be loaded</source>
        <translation>kann nicht geladen werden</translation>
    </message>
    <message>
        <source>not a part of this program</source>
        <translation>kein Teil dieses Programms</translation>
    </message>
    <message>
        <source>cannot load the editor: %1</source>
        <translation>der Editor kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Try &apos;dravik --help&apos; for more information.</source>
        <translation>Weitere Informationen mit „dravik --help“.</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>the PDF could not be finished</source>
        <translation>das PDF konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>the picture could not be encoded as PNG</source>
        <translation>das Bild konnte nicht als PNG kodiert werden</translation>
    </message>
    <message>
        <source>Write the input file to OUT, in the type OUT&apos;s extension names or --export-type gives; - writes to standard output.</source>
        <translation>Schreibt die Eingabedatei nach OUT, im Typ, den die Endung von OUT nennt oder --export-type angibt; - schreibt auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>Write each input in each of these types (a comma-separated list of svg, png, pdf, dkd and dks) to files named after it: plan.dkd to plan.svg, plan.png.</source>
        <translation>Schreibt jede Eingabe in jedem dieser Typen (eine durch Kommas getrennte Liste aus svg, png, pdf, dkd und dks) in Dateien, die nach ihr benannt sind: plan.dkd zu plan.svg, plan.png.</translation>
    </message>
    <message>
        <source>The width of a PNG picture; without --export-height its height keeps the area&apos;s proportions.</source>
        <translation>Die Breite eines PNG-Bildes; ohne --export-height behält seine Höhe die Seitenverhältnisse des Bereichs.</translation>
    </message>
    <message>
        <source>The height of a PNG picture; without --export-width its width keeps the area&apos;s proportions.</source>
        <translation>Die Höhe eines PNG-Bildes; ohne --export-width behält seine Breite die Seitenverhältnisse des Bereichs.</translation>
    </message>
    <message>
        <source>The resolution of a PNG picture in dots an inch (default 96, a pixel a unit).</source>
        <translation>Die Auflösung eines PNG-Bildes in Punkten pro Zoll (Vorgabe 96, ein Pixel je Einheit).</translation>
    </message>
    <message>
        <source>The colour behind a picture&apos;s drawing: #RRGGBB, #RGB or an SVG colour name (default: the drawing&apos;s background).</source>
        <translation>Die Farbe hinter der Zeichnung eines Bildes: #RRGGBB, #RGB oder ein SVG-Farbname (Vorgabe: der Hintergrund der Zeichnung).</translation>
    </message>
    <message>
        <source>Pictures show the drawing&apos;s extent, from (0, 0) to its farthest element, as its SVG does (the default).</source>
        <translation>Bilder zeigen die Ausdehnung der Zeichnung, von (0, 0) bis zu ihrem entferntesten Element, wie ihr SVG (die Vorgabe).</translation>
    </message>
    <message>
        <source>Pictures show this rectangle of the drawing, in its units.</source>
        <translation>Bilder zeigen dieses Rechteck der Zeichnung, in ihren Einheiten.</translation>
    </message>
    <message>
        <source>DraVik, a diagram editor that writes SVG.

With --export-type=TYPES IN... or --export-filename=OUT IN, writes drawings
(.dkd) or stencils (.dks) without opening a window:
  svg  the drawing&apos;s SVG text, as Save SVG writes it
  png  a picture of the drawing
  pdf  a one-page PDF of the drawing
  dkd  a drawing file
  dks  a stencil file of the drawing&apos;s elements
IN&apos;s extension says whether it is a drawing or a stencil. Pictures of more
than 50 megapixels are refused unless --max-megapixels allows them. The exit
status is 0 when every export succeeded. See dravik(1).</source>
        <translation>DraVik, ein Diagrammeditor, der SVG schreibt.

Mit --export-type=TYPES IN... oder --export-filename=OUT IN schreibt er Zeichnungen
(.dkd) oder Schablonen (.dks), ohne ein Fenster zu öffnen:
  svg  der SVG-Text der Zeichnung, wie „Als SVG speichern“ ihn schreibt
  png  ein Bild der Zeichnung
  pdf  ein einseitiges PDF der Zeichnung
  dkd  eine Zeichnungsdatei
  dks  eine Schablonendatei mit den Elementen der Zeichnung
Die Endung von IN sagt, ob sie eine Zeichnung oder eine Schablone ist. Bilder mit
mehr als 50 Megapixeln werden abgelehnt, außer --max-megapixels erlaubt sie. Der
Rückgabewert ist 0, wenn jeder Export gelungen ist. Siehe dravik(1).</translation>
    </message>
    <message>
        <source>Drawings (.dkd) to open or, for an export, drawings or stencils (.dks).</source>
        <translation>Zu öffnende Zeichnungen (.dkd) oder, für einen Export, Zeichnungen oder Schablonen (.dks).</translation>
    </message>
    <message>
        <source>the picture of %1 is too large</source>
        <translation>das Bild von %1 ist zu groß</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Fehlender Wert nach „%1“.</translation>
    </message>
    <message>
        <source>An export needs an input file.</source>
        <translation>Ein Export braucht eine Eingabedatei.</translation>
    </message>
    <message>
        <source>--export-filename takes exactly one input file; without it, each input&apos;s outputs are named after it.</source>
        <translation>--export-filename nimmt genau eine Eingabedatei; ohne diese Option werden die Ausgaben jeder Eingabe nach ihr benannt.</translation>
    </message>
    <message>
        <source>--export-filename names one file, so --export-type may name one type only; without --export-filename, the outputs are named after the input.</source>
        <translation>--export-filename nennt eine Datei, daher darf --export-type nur einen Typ nennen; ohne --export-filename werden die Ausgaben nach der Eingabe benannt.</translation>
    </message>
    <message>
        <source>--export-type: &apos;%1&apos; is not a type dravik writes; it writes svg, png, pdf, dkd and dks.</source>
        <translation>--export-type: „%1“ ist kein Typ, den dravik schreibt; es schreibt svg, png, pdf, dkd und dks.</translation>
    </message>
    <message>
        <source>--export-type needs at least one type, such as svg or png.</source>
        <translation>--export-type braucht mindestens einen Typ, etwa svg oder png.</translation>
    </message>
    <message>
        <source>%1 names a .%2 file, but --export-type asks for %3.</source>
        <translation>%1 nennt eine .%2-Datei, aber --export-type verlangt %3.</translation>
    </message>
    <message>
        <source>Writing to standard output (--export-filename=-) needs --export-type to say which type.</source>
        <translation>Das Schreiben auf die Standardausgabe (--export-filename=-) braucht --export-type, das den Typ angibt.</translation>
    </message>
    <message>
        <source>%1 needs a whole number of pixels from 1 to 32767.</source>
        <translation>%1 braucht eine ganze Zahl von Pixeln von 1 bis 32767.</translation>
    </message>
    <message>
        <source>--export-dpi needs a positive number of dots an inch, at most 9600.</source>
        <translation>--export-dpi braucht eine positive Zahl von Punkten pro Zoll, höchstens 9600.</translation>
    </message>
    <message>
        <source>--export-dpi cannot be combined with --export-width or --export-height.</source>
        <translation>--export-dpi lässt sich nicht mit --export-width oder --export-height verbinden.</translation>
    </message>
    <message>
        <source>%1 sizes a PNG picture, and no PNG is asked for (the PDF page is always the area at 96 units an inch).</source>
        <translation>%1 bestimmt die Größe eines PNG-Bildes, aber kein PNG ist verlangt (die PDF-Seite ist immer der Bereich mit 96 Einheiten pro Zoll).</translation>
    </message>
    <message>
        <source>%1 applies to pictures (PNG, PDF), and none is asked for.</source>
        <translation>%1 gilt für Bilder (PNG, PDF), aber keines ist verlangt.</translation>
    </message>
    <message>
        <source>--export-background needs a colour as #RRGGBB, #RGB or an SVG colour name such as white.</source>
        <translation>--export-background braucht eine Farbe als #RRGGBB, #RGB oder einen SVG-Farbnamen wie white.</translation>
    </message>
    <message>
        <source>--export-area needs x0:y0:x1:y1, four numbers in drawing units with x0 &lt; x1 and y0 &lt; y1.</source>
        <translation>--export-area braucht x0:y0:x1:y1, vier Zahlen in Zeichnungseinheiten mit x0 &lt; x1 und y0 &lt; y1.</translation>
    </message>
    <message>
        <source>--export-area and --export-area-drawing exclude each other.</source>
        <translation>--export-area und --export-area-drawing schließen einander aus.</translation>
    </message>
    <message>
        <source>%1 applies to an export: add --export-type or --export-filename.</source>
        <translation>%1 gilt für einen Export: Geben Sie --export-type oder --export-filename an.</translation>
    </message>
    <message>
        <source>%1 and %2 would both be written to %3.</source>
        <translation>%1 und %2 würden beide nach %3 geschrieben.</translation>
    </message>
    <message>
        <source>%1 of %2 exports failed.</source>
        <translation>%1 von %2 Exporten sind fehlgeschlagen.</translation>
    </message>
    <message>
        <source>the export of %1 and the files after it, up to %2, stopped (%3); some of their outputs may be missing.</source>
        <translation>der Export von %1 und den folgenden Dateien bis %2 brach ab (%3); einige ihrer Ausgaben können fehlen.</translation>
    </message>
    <message>
        <source>cannot start the exports: %1</source>
        <translation>die Exporte können nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>cannot make a temporary file for standard output: %1</source>
        <translation>für die Standardausgabe kann keine temporäre Datei angelegt werden: %1</translation>
    </message>
    <message>
        <source>standard output: %1</source>
        <translation>Standardausgabe: %1</translation>
    </message>
    <message>
        <source>Activates the QML/JS debugger with a specified port. The value must be of format port:1234[,block]. &quot;block&quot; makes the application wait for a connection.</source>
        <translation>Aktiviert den QML/JS-Debugger am angegebenen Port. Der Wert hat die Form port:1234[,block]; mit „block“ wartet die Anwendung auf eine Verbindung.</translation>
    </message>
    <message>
        <source>QPA plugin. See QGuiApplication documentation for available options for each plugin.</source>
        <translation>QPA-Plugin. Die Optionen der einzelnen Plugins beschreibt die Dokumentation von QGuiApplication.</translation>
    </message>
    <message>
        <source>Path to the platform plugins.</source>
        <translation>Pfad zu den Plattform-Plugins.</translation>
    </message>
    <message>
        <source>Platform theme.</source>
        <translation>Das Design der Plattform.</translation>
    </message>
    <message>
        <source>Additional plugins to load, can be specified multiple times.</source>
        <translation>Weitere zu ladende Plugins; kann mehrfach angegeben werden.</translation>
    </message>
    <message>
        <source>Window geometry for the main window, using the X11-syntax, like 100x100+50+50.</source>
        <translation>Fenstergeometrie des Hauptfensters in X11-Syntax, etwa 100x100+50+50.</translation>
    </message>
    <message>
        <source>Default window icon.</source>
        <translation>Vorgegebenes Fenstersymbol.</translation>
    </message>
    <message>
        <source>Title of the first window.</source>
        <translation>Titel des ersten Fensters.</translation>
    </message>
    <message>
        <source>Sets the application&apos;s layout direction to Qt::RightToLeft (debugging helper).</source>
        <translation>Setzt die Layoutrichtung der Anwendung auf Qt::RightToLeft (Hilfe zur Fehlersuche).</translation>
    </message>
    <message>
        <source>Restores the application from an earlier session.</source>
        <translation>Stellt die Anwendung aus einer früheren Sitzung wieder her.</translation>
    </message>
    <message>
        <source>The style of the widgets, such as Fusion.</source>
        <translation>Der Stil der Bedienelemente, etwa Fusion.</translation>
    </message>
    <message>
        <source>Applies the Qt style sheet in file to the widgets.</source>
        <translation>Wendet das Qt-Stylesheet der angegebenen Datei auf die Bedienelemente an.</translation>
    </message>
    <message>
        <source>Prints how many widgets were left and the most that existed at once, at the end (debugging helper).</source>
        <translation>Gibt am Ende aus, wie viele Bedienelemente übrig blieben und wie viele höchstens zugleich bestanden (Hilfe zur Fehlersuche).</translation>
    </message>
    <message>
        <source>The X server&apos;s display to use (X11).</source>
        <translation>Das zu verwendende Display des X-Servers (X11).</translation>
    </message>
    <message>
        <source>As --qwindowgeometry (X11).</source>
        <translation>Wie --qwindowgeometry (X11).</translation>
    </message>
    <message>
        <source>a text was to be measured before the fonts were loaded</source>
        <translation>ein Text sollte gemessen werden, bevor die Schriften geladen waren</translation>
    </message>
    <message>
        <source>signal %1, %2</source>
        <translation>Signal %1, %2</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Rückgabewert %1</translation>
    </message>
    <message>
        <source>the PDF could not be started (out of memory)</source>
        <translation>das PDF konnte nicht begonnen werden (kein Speicher mehr)</translation>
    </message>
    <message>
        <source>the PDF&apos;s page could not be made</source>
        <translation>die Seite des PDF konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the PDF&apos;s page could not be sized</source>
        <translation>die Größe der Seite des PDF konnte nicht gesetzt werden</translation>
    </message>
    <message>
        <source>no TrueType font could be embedded in the PDF for the font &quot;%1&quot;</source>
        <translation>für die Schrift „%1“ konnte keine TrueType-Schrift in das PDF eingebettet werden</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Neu	Strg+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>S&amp;peichern	Strg+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save SV&amp;G...</source>
        <translation>Als SV&amp;G speichern...</translation>
    </message>
    <message>
        <source>Save S&amp;tencil...</source>
        <translation>Als Sc&amp;hablone speichern...</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Strg+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Drucker&amp;einrichtung...</translation>
    </message>
    <message>
        <source>&amp;Stencils...</source>
        <translation>Sch&amp;ablonen...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Strg+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Bring to &amp;front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Send to &amp;back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>E&amp;igenschaften</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Raster</translation>
    </message>
    <message>
        <source>&amp;Snap</source>
        <translation>&amp;Fangen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;View SVG...</source>
        <translation>SVG an&amp;zeigen...</translation>
    </message>
    <message>
        <source>&amp;Line Color...</source>
        <translation>&amp;Linienfarbe...</translation>
    </message>
    <message>
        <source>&amp;Fill Color...</source>
        <translation>&amp;Füllfarbe...</translation>
    </message>
    <message>
        <source>F&amp;ont...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Animations...</source>
        <translation>Ani&amp;mationen...</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Vertical centre</source>
        <translation>&amp;Vertikale Mitte</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>&amp;Horizontal centre</source>
        <translation>&amp;Horizontale Mitte</translation>
    </message>
    <message>
        <source>&amp;Height</source>
        <translation>&amp;Höhe</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>&amp;Breite</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>Gr&amp;uppieren</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Centre</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>&amp;Middle</source>
        <translation>&amp;Mitte</translation>
    </message>
    <message>
        <source>&amp;Pointer</source>
        <translation>&amp;Zeiger</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Rechteck</translation>
    </message>
    <message>
        <source>&amp;Ellipse</source>
        <translation>&amp;Ellipse</translation>
    </message>
    <message>
        <source>&amp;Connector</source>
        <translation>&amp;Verbinder</translation>
    </message>
    <message>
        <source>Hard &amp;disk</source>
        <translation>&amp;Festplatte</translation>
    </message>
    <message>
        <source>D&amp;ocument</source>
        <translation>&amp;Dokument</translation>
    </message>
    <message>
        <source>Offline &amp;storage</source>
        <translation>&amp;Offline-Speicher</translation>
    </message>
    <message>
        <source>Term&amp;inator</source>
        <translation>&amp;Grenzstelle</translation>
    </message>
    <message>
        <source>&amp;Actor</source>
        <translation>&amp;Akteur</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Pol&amp;ygon</source>
        <translation>&amp;Polygon</translation>
    </message>
    <message>
        <source>C&amp;hord</source>
        <translation>Kreisa&amp;bschnitt</translation>
    </message>
    <message>
        <source>C&amp;urve</source>
        <translation>&amp;Kurve</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Neben&amp;einander</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Ne&amp;xt Pane</source>
        <translation>&amp;Nächster Bereich</translation>
    </message>
    <message>
        <source>Pre&amp;vious Pane</source>
        <translation>&amp;Vorheriger Bereich</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Dravik...</source>
        <translation>Ü&amp;ber DraVik...</translation>
    </message>
    <message>
        <source>Context &amp;Help</source>
        <translation>&amp;Direkthilfe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Default Help</source>
        <translation>Standardhilfe</translation>
    </message>
    <message>
        <source>Dup&amp;licate	Ctrl+D</source>
        <translation>&amp;Duplizieren	Strg+D</translation>
    </message>
    <message>
        <source>Distribute h&amp;orizontally</source>
        <translation>Hori&amp;zontal verteilen</translation>
    </message>
    <message>
        <source>Distribute v&amp;ertically</source>
        <translation>Ver&amp;tikal verteilen</translation>
    </message>
    <message>
        <source>&amp;Ungroup	Shift+Ctrl+G</source>
        <translation>Gruppierung auf&amp;heben	Strg+Umschalt+G</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Shift+Z</source>
        <translation>&amp;Wiederherstellen	Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>Alles &amp;markieren	Strg+A</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>Ver&amp;größern	Strg++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Ver&amp;kleinern	Strg+-</translation>
    </message>
    <message>
        <source>&amp;Actual Size	Ctrl+0</source>
        <translation>&amp;Originalgröße	Strg+0</translation>
    </message>
    <message>
        <source>Zoom to &amp;Fit</source>
        <translation>An Fenster &amp;anpassen</translation>
    </message>
    <message>
        <source>Zoom to S&amp;election</source>
        <translation>Auf Aus&amp;wahl zoomen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>Undo or Redo, then the step&apos;s name</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte geben Sie eine Zahl ein.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>the file is read-only; it was left as it was</source>
        <translation>die Datei ist schreibgeschützt; sie blieb, wie sie war</translation>
    </message>
    <message>
        <source>the file belongs to another user; it was left as it was</source>
        <translation>die Datei gehört einem anderen Benutzer; sie blieb, wie sie war</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>an unnamed file</source>
        <translation>eine unbenannte Datei</translation>
    </message>
    <message>
        <source>An attempt was made to access %1 past its end.</source>
        <translation>Es wurde versucht, über das Ende von %1 hinaus zuzugreifen.</translation>
    </message>
    <message>
        <source>%1 has a bad format.</source>
        <translation>%1 hat ein fehlerhaftes Format.</translation>
    </message>
    <message>
        <source>%1 contained an unexpected object.</source>
        <translation>%1 enthielt ein unerwartetes Objekt.</translation>
    </message>
    <message>
        <source>%1 contains an incorrect schema.</source>
        <translation>%1 enthält ein falsches Schema.</translation>
    </message>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>the file is %1 bytes long, more than the 1 GiB a drawing or stencil may take; it was not read</source>
        <translation>die Datei ist %1 Bytes lang, mehr als das 1 GiB, das eine Zeichnung oder Schablone haben darf; sie wurde nicht gelesen</translation>
    </message>
    <message>
        <source>%1 is not a DraVik recovery file.</source>
        <translation>%1 ist keine Wiederherstellungsdatei von DraVik.</translation>
    </message>
    <message>
        <source>%1 was written by another version of DraVik.</source>
        <translation>%1 wurde von einer anderen Version von DraVik geschrieben.</translation>
    </message>
    <message>
        <source>%1 is damaged: its contents do not match its checksum.</source>
        <translation>%1 ist beschädigt: Der Inhalt stimmt nicht mit der Prüfsumme überein.</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Window</source>
        <translation>F&amp;enster</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>&amp;Ausrichten</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Schriftschnitt</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Zeilenausrichtung</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Shape</source>
        <translation>&amp;Form</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>For&amp;mat</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>&amp;Löschen	Entf</translation>
    </message>
    <message>
        <source>&amp;Line colour...</source>
        <translation>Li&amp;nienfarbe...</translation>
    </message>
    <message>
        <source>&amp;Fill colour...</source>
        <translation>&amp;Füllfarbe...</translation>
    </message>
    <message>
        <source>F&amp;ont...</source>
        <translation>&amp;Schriftart...</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>E&amp;igenschaften...</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>ReplaceChecks</name>
    <message>
        <source>%1 is read-only.</source>
        <translation>%1 ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>
Replace it anyway?</source>
        <translation>
Trotzdem ersetzen?</translation>
    </message>
    <message>
        <source>%1 has another name (a hard link), which will keep the old content.
Save anyway?</source>
        <translation>%1 hat einen weiteren Namen (einen harten Link), der den alten Inhalt behält.
Trotzdem speichern?</translation>
    </message>
    <message>
        <source>%1 has %2 other names (hard links), which will keep the old content.
Save anyway?</source>
        <translation>%1 hat %2 weitere Namen (harte Links), die den alten Inhalt behalten.
Trotzdem speichern?</translation>
    </message>
</context>
<context>
    <name>ShellPrompts</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>StencilFiles</name>
    <message>
        <source>DraVik Stencils (*.dks)|*.dks|All Files (*.*)|*.*||</source>
        <translation>DraVik-Schablonen (*.dks)|*.dks|Alle Dateien (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument anlegen
Neu</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Dokument schließen
Schließen</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Saves the drawing as an SVG file
Save SVG</source>
        <translation>Speichert die Zeichnung als SVG-Datei
Als SVG speichern</translation>
    </message>
    <message>
        <source>Save this file as an DraVik stencil
Save Stencil</source>
        <translation>Diese Datei als DraVik-Schablone speichern
Als Schablone speichern</translation>
    </message>
    <message>
        <source>Chooses the stencil shown in the stencil bar
Stencils</source>
        <translation>Wählt die Schablone, die die Schablonenleiste zeigt
Schablonen</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Drucker und Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen
Kopieren</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Deletes the selected shapes
Delete</source>
        <translation>Löscht die ausgewählten Formen
Löschen</translation>
    </message>
    <message>
        <source>Brings the selected shape to the front
Bring to Front</source>
        <translation>Holt die ausgewählte Form in den Vordergrund
In den Vordergrund</translation>
    </message>
    <message>
        <source>Sends the selected shape to the back
Send to Back</source>
        <translation>Legt die ausgewählte Form in den Hintergrund
In den Hintergrund</translation>
    </message>
    <message>
        <source>Edits the properties of the selection
Properties</source>
        <translation>Bearbeitet die Eigenschaften der Auswahl
Eigenschaften</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle Toolbar</source>
        <translation>Die Symbolleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle Status Bar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>Toggles the grid on and off
Grid</source>
        <translation>Schaltet das Raster ein und aus
Raster</translation>
    </message>
    <message>
        <source>Toggles Snap on and off
Snap</source>
        <translation>Schaltet das Fangen ein und aus
Fangen</translation>
    </message>
    <message>
        <source>Shows SVG output in the preview screen
Preview</source>
        <translation>Zeigt die SVG-Ausgabe in der Vorschau
Vorschau</translation>
    </message>
    <message>
        <source>Shows the SVG code of the drawing
View SVG</source>
        <translation>Zeigt den SVG-Code der Zeichnung
SVG anzeigen</translation>
    </message>
    <message>
        <source>Changes the line colour of the selected shapes
Line Colour</source>
        <translation>Ändert die Linienfarbe der ausgewählten Formen
Linienfarbe</translation>
    </message>
    <message>
        <source>Changes the fill colour of the selected shapes
Fill Colour</source>
        <translation>Ändert die Füllfarbe der ausgewählten Formen
Füllfarbe</translation>
    </message>
    <message>
        <source>Changes the font of the selected text
Font</source>
        <translation>Ändert die Schriftart des ausgewählten Textes
Schriftart</translation>
    </message>
    <message>
        <source>Edits the properties of the selected shape
Properties</source>
        <translation>Bearbeitet die Eigenschaften der ausgewählten Form
Eigenschaften</translation>
    </message>
    <message>
        <source>Edits the animations of the selected shape
Animations</source>
        <translation>Bearbeitet die Animationen der ausgewählten Form
Animationen</translation>
    </message>
    <message>
        <source>Aligns selected shapes at the bottom
Align Bottom</source>
        <translation>Richtet die ausgewählten Formen unten aus
Unten ausrichten</translation>
    </message>
    <message>
        <source>Aligns selected shapes at the horizontal centre
Align Horizontal Centre</source>
        <translation>Richtet die ausgewählten Formen an der horizontalen Mitte aus
Horizontal mittig ausrichten</translation>
    </message>
    <message>
        <source>Aligns selected shapes to the left
Align Left</source>
        <translation>Richtet die ausgewählten Formen links aus
Links ausrichten</translation>
    </message>
    <message>
        <source>Aligns selected shapes at the right
Align Right</source>
        <translation>Richtet die ausgewählten Formen rechts aus
Rechts ausrichten</translation>
    </message>
    <message>
        <source>Aligns selected shapes at the top
Align Top</source>
        <translation>Richtet die ausgewählten Formen oben aus
Oben ausrichten</translation>
    </message>
    <message>
        <source>Aligns selected shapes at the vertical centre
Align Vertical Centre</source>
        <translation>Richtet die ausgewählten Formen an der vertikalen Mitte aus
Vertikal mittig ausrichten</translation>
    </message>
    <message>
        <source>Makes selections the same height
Same Height</source>
        <translation>Gibt den ausgewählten Formen dieselbe Höhe
Gleiche Höhe</translation>
    </message>
    <message>
        <source>Makes selctions the same width
Same Width</source>
        <translation>Gibt den ausgewählten Formen dieselbe Breite
Gleiche Breite</translation>
    </message>
    <message>
        <source>Groups the selected shapes into one shape
Group</source>
        <translation>Fasst die ausgewählten Formen zu einer Form zusammen
Gruppieren</translation>
    </message>
    <message>
        <source>Edits the selected text
Edit Text</source>
        <translation>Bearbeitet den ausgewählten Text
Text bearbeiten</translation>
    </message>
    <message>
        <source>Makes the selected text bold
Bold</source>
        <translation>Setzt den ausgewählten Text fett
Fett</translation>
    </message>
    <message>
        <source>Underlines the selected text
Underline</source>
        <translation>Unterstreicht den ausgewählten Text
Unterstrichen</translation>
    </message>
    <message>
        <source>Makes the selected text italic
Italic</source>
        <translation>Setzt den ausgewählten Text kursiv
Kursiv</translation>
    </message>
    <message>
        <source>Justifies the selected text to the left
Justify Left</source>
        <translation>Richtet den ausgewählten Text linksbündig aus
Linksbündig</translation>
    </message>
    <message>
        <source>Centres the selected text
Justify Centre</source>
        <translation>Zentriert den ausgewählten Text
Zentriert</translation>
    </message>
    <message>
        <source>Justifies the selected text to the right
Justify Right</source>
        <translation>Richtet den ausgewählten Text rechtsbündig aus
Rechtsbündig</translation>
    </message>
    <message>
        <source>Places the selected text at the top of its shape
Text Align Top</source>
        <translation>Setzt den ausgewählten Text an den oberen Rand seiner Form
Text oben</translation>
    </message>
    <message>
        <source>Places the selected text in the middle of its shape
Text Align Middle</source>
        <translation>Setzt den ausgewählten Text in die Mitte seiner Form
Text mittig</translation>
    </message>
    <message>
        <source>Places the selected text at the bottom of its shape
Text Align Bottom</source>
        <translation>Setzt den ausgewählten Text an den unteren Rand seiner Form
Text unten</translation>
    </message>
    <message>
        <source>Selects the pointer tool
Pointer</source>
        <translation>Wählt das Zeigerwerkzeug
Zeiger</translation>
    </message>
    <message>
        <source>Selects the line tool
Line</source>
        <translation>Wählt das Linienwerkzeug
Linie</translation>
    </message>
    <message>
        <source>Selects the rectangle tool
Rectangle</source>
        <translation>Wählt das Rechteckwerkzeug
Rechteck</translation>
    </message>
    <message>
        <source>Selects the ellipse tool
Ellipse</source>
        <translation>Wählt das Ellipsenwerkzeug
Ellipse</translation>
    </message>
    <message>
        <source>Selects the connector tool
Connector</source>
        <translation>Wählt das Verbinderwerkzeug
Verbinder</translation>
    </message>
    <message>
        <source>Selects the harddisk template tool
Hard disk</source>
        <translation>Wählt das Vorlagenwerkzeug Festplatte
Festplatte</translation>
    </message>
    <message>
        <source>Selects the document template tool
Document</source>
        <translation>Wählt das Vorlagenwerkzeug Dokument
Dokument</translation>
    </message>
    <message>
        <source>Selects the offline storage template tool
Offline storage</source>
        <translation>Wählt das Vorlagenwerkzeug Offline-Speicher
Offline-Speicher</translation>
    </message>
    <message>
        <source>Selects the terminator template tool
Terminator</source>
        <translation>Wählt das Vorlagenwerkzeug Grenzstelle
Grenzstelle</translation>
    </message>
    <message>
        <source>Selects the actor template tool
Actor</source>
        <translation>Wählt das Vorlagenwerkzeug Akteur
Akteur</translation>
    </message>
    <message>
        <source>Selects the text tool
Text</source>
        <translation>Wählt das Textwerkzeug
Text</translation>
    </message>
    <message>
        <source>Selects the polygon tool
Polygon</source>
        <translation>Wählt das Polygonwerkzeug
Polygon</translation>
    </message>
    <message>
        <source>Selects the chord drawing tool
Chord</source>
        <translation>Wählt das Zeichenwerkzeug Kreisabschnitt
Kreisabschnitt</translation>
    </message>
    <message>
        <source>Selects the curve drawing tool
Curve</source>
        <translation>Wählt das Zeichenwerkzeug Kurve
Kurve</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Ein weiteres Fenster für das aktive Dokument öffnen
Neues Fenster</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Symbole am unteren Fensterrand anordnen
Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Fenster überlappend anordnen
Überlappend</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Fenster nebeneinander anordnen, ohne Überlappung
Nebeneinander</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorherigen Fensterbereich zurückwechseln
Vorheriger Bereich</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>List Help topics
Help Topics</source>
        <translation>Hilfethemen auflisten
Hilfethemen</translation>
    </message>
    <message>
        <source>Display help for clicked on buttons, menus and windows
Help</source>
        <translation>Hilfe zu angeklickten Schaltflächen, Menüs und Fenstern anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Display help for current task or command
Help</source>
        <translation>Hilfe zur aktuellen Aufgabe oder zum aktuellen Befehl anzeigen
Hilfe</translation>
    </message>
    <message>
        <source>Copies the selected shapes a little to the right and down
Duplicate</source>
        <translation>Kopiert die ausgewählten Formen ein Stück nach rechts unten
Duplizieren</translation>
    </message>
    <message>
        <source>Puts the shapes of the selected groups back as shapes of their own
Ungroup</source>
        <translation>Macht die Formen der ausgewählten Gruppen wieder zu eigenen Formen
Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Spaces the selected shapes with equal gaps from left to right
Distribute Horizontally</source>
        <translation>Verteilt die ausgewählten Formen mit gleichen Abständen von links nach rechts
Horizontal verteilen</translation>
    </message>
    <message>
        <source>Spaces the selected shapes with equal gaps from top to bottom
Distribute Vertically</source>
        <translation>Verteilt die ausgewählten Formen mit gleichen Abständen von oben nach unten
Vertikal verteilen</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Stellt die zuletzt rückgängig gemachte Aktion wieder her
Wiederherstellen</translation>
    </message>
    <message>
        <source>Select every shape of the drawing
Select All</source>
        <translation>Markiert jede Form der Zeichnung
Alles markieren</translation>
    </message>
    <message>
        <source>Shows the drawing larger
Zoom In</source>
        <translation>Zeigt die Zeichnung größer
Vergrößern</translation>
    </message>
    <message>
        <source>Shows the drawing smaller
Zoom Out</source>
        <translation>Zeigt die Zeichnung kleiner
Verkleinern</translation>
    </message>
    <message>
        <source>Shows the drawing at 100%, one unit a pixel
Actual Size</source>
        <translation>Zeigt die Zeichnung in 100 %, eine Einheit je Pixel
Originalgröße</translation>
    </message>
    <message>
        <source>Shows the whole drawing in the window
Zoom to Fit</source>
        <translation>Zeigt die ganze Zeichnung im Fenster
An Fenster anpassen</translation>
    </message>
    <message>
        <source>Shows the selected shapes as large as the window allows
Zoom to Selection</source>
        <translation>Zeigt die ausgewählten Formen so groß, wie das Fenster erlaubt
Auf Auswahl zoomen</translation>
    </message>
</context>
<context>
    <name>UndoSteps</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Change Fill</source>
        <translation>Füllung ändern</translation>
    </message>
    <message>
        <source>Change Line Color</source>
        <translation>Linienfarbe ändern</translation>
    </message>
    <message>
        <source>Change Font</source>
        <translation>Schriftart ändern</translation>
    </message>
    <message>
        <source>Change Properties</source>
        <translation>Eigenschaften ändern</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Edit Animations</source>
        <translation>Animationen bearbeiten</translation>
    </message>
    <message>
        <source>Insert Stencil</source>
        <translation>Schablone einfügen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Zeilenausrichtung</translation>
    </message>
    <message>
        <source>Justify Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Justify Centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Justify Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Align Text</source>
        <translation>Text ausrichten</translation>
    </message>
    <message>
        <source>Align Text Top</source>
        <translation>Text oben</translation>
    </message>
    <message>
        <source>Align Text Middle</source>
        <translation>Text in der Mitte</translation>
    </message>
    <message>
        <source>Align Text Bottom</source>
        <translation>Text unten</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Links ausrichten</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechts ausrichten</translation>
    </message>
    <message>
        <source>Align Top</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>Align Bottom</source>
        <translation>Unten ausrichten</translation>
    </message>
    <message>
        <source>Align Vertical Centre</source>
        <translation>Vertikal mittig ausrichten</translation>
    </message>
    <message>
        <source>Align Horizontal Centre</source>
        <translation>Horizontal mittig ausrichten</translation>
    </message>
    <message>
        <source>Same Width</source>
        <translation>Gleiche Breite</translation>
    </message>
    <message>
        <source>Same Height</source>
        <translation>Gleiche Höhe</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>Linie zeichnen</translation>
    </message>
    <message>
        <source>Draw Rectangle</source>
        <translation>Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Draw Ellipse</source>
        <translation>Ellipse zeichnen</translation>
    </message>
    <message>
        <source>Draw Connector</source>
        <translation>Verbinder zeichnen</translation>
    </message>
    <message>
        <source>Draw Hard Disk</source>
        <translation>Festplatte zeichnen</translation>
    </message>
    <message>
        <source>Draw Document</source>
        <translation>Dokument zeichnen</translation>
    </message>
    <message>
        <source>Draw Offline Storage</source>
        <translation>Offline-Speicher zeichnen</translation>
    </message>
    <message>
        <source>Draw Terminator</source>
        <translation>Grenzstelle zeichnen</translation>
    </message>
    <message>
        <source>Draw Actor</source>
        <translation>Akteur zeichnen</translation>
    </message>
    <message>
        <source>Draw Text</source>
        <translation>Text zeichnen</translation>
    </message>
    <message>
        <source>Draw Polygon</source>
        <translation>Polygon zeichnen</translation>
    </message>
    <message>
        <source>Draw Group</source>
        <translation>Gruppe zeichnen</translation>
    </message>
    <message>
        <source>Draw Chord</source>
        <translation>Kreisabschnitt zeichnen</translation>
    </message>
    <message>
        <source>Draw Curve</source>
        <translation>Kurve zeichnen</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Distribute Horizontally</source>
        <translation>Horizontal verteilen</translation>
    </message>
    <message>
        <source>Distribute Vertically</source>
        <translation>Vertikal verteilen</translation>
    </message>
</context>
</TS>
