<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Convert, preview, edit and burn your videos</source>
        <translation>Videos umwandeln, ansehen, bearbeiten und brennen</translation>
    </message>
    <message>
        <source>Tarvane Corvalis %1</source>
        <translation>Tarvane Corvalis %1</translation>
    </message>
    <message>
        <source>Version and credits:</source>
        <translation>Version und Mitwirkende:</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built with:</source>
        <translation>Erstellt mit:</translation>
    </message>
    <message>
        <source>Made by the Tarvane Corvalis developers.</source>
        <translation>Entwickelt von den Entwicklern von Tarvane Corvalis.</translation>
    </message>
    <message>
        <source>Copyright (C) Tarvane Software. All rights reserved.</source>
        <translation>Copyright (C) Tarvane Software. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>AdvancedDialog</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Bit Rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Video Encoder:</source>
        <translation>Video-Encoder:</translation>
    </message>
    <message>
        <source>Video Bit Rate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <source>Audio Encoder:</source>
        <translation>Audio-Encoder:</translation>
    </message>
    <message>
        <source>Audio Bit Rate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Split Size:</source>
        <translation>Teilgröße:</translation>
    </message>
    <message>
        <source>Split Time</source>
        <translation>Teildauer</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>A DVD or a merged file is not split.</source>
        <translation>Eine DVD oder eine zusammengefügte Datei wird nicht geteilt.</translation>
    </message>
</context>
<context>
    <name>BatchText</name>
    <message>
        <source>The profile cannot convert this item.</source>
        <translation>Das Profil kann dieses Element nicht umwandeln.</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Wird umgewandelt %1%</translation>
    </message>
    <message>
        <source>Done with a warning: %1</source>
        <translation>Fertig mit Warnung: %1</translation>
    </message>
    <message>
        <source>Done: %1</source>
        <translation>Fertig: %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Convert Finished.</source>
        <translation>Die Umwandlung ist beendet.</translation>
    </message>
    <message>
        <source>%1 of %2 files converted.</source>
        <translation>%1 von %2 Dateien umgewandelt.</translation>
    </message>
    <message>
        <source>Not converted, stopped: %1</source>
        <translation>Nicht umgewandelt, angehalten: %1</translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation>Fehlgeschlagen:</translation>
    </message>
    <message>
        <source>Finished with a warning:</source>
        <translation>Fertig mit Warnung:</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>BurnThread</name>
    <message>
        <source>The temporary folder does not exist: %1</source>
        <translation>Der temporäre Ordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>The temporary folder %1 has %2 MB free; burning this file needs %3 MB there. Free some space or choose another temporary folder in the settings.</source>
        <translation>Der temporäre Ordner %1 hat %2 MB frei; zum Brennen dieser Datei werden dort %3 MB gebraucht. Geben Sie Platz frei oder wählen Sie in den Einstellungen einen anderen temporären Ordner.</translation>
    </message>
</context>
<context>
    <name>BurningDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Drive or image file:</source>
        <translation>Laufwerk oder Abbilddatei:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Burn DVD</source>
        <translation>DVD brennen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Refresh Drives</source>
        <translation>Laufwerke neu suchen</translation>
    </message>
    <message>
        <source>A file converted with the DVD profile</source>
        <translation>Eine mit dem DVD-Profil umgewandelte Datei</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Browse for the DVD file</source>
        <translation>DVD-Datei suchen</translation>
    </message>
    <message>
        <source>Browse for an image file</source>
        <translation>Abbilddatei wählen</translation>
    </message>
    <message>
        <source>%1x (%2 kB/s)</source>
        <translation>%1x (%2 kB/s)</translation>
    </message>
    <message>
        <source>DVD file:</source>
        <translation>DVD-Datei:</translation>
    </message>
    <message>
        <source>(DVD 1x = %1 kB/s)</source>
        <translation>(DVD 1x = %1 kB/s)</translation>
    </message>
    <message>
        <source>DVD label:</source>
        <translation>DVD-Bezeichnung:</translation>
    </message>
    <message>
        <source>Choose the DVD File</source>
        <translation>DVD-Datei wählen</translation>
    </message>
    <message>
        <source>DVD files (*.mpg *.mpeg *.vob)</source>
        <translation>DVD-Dateien (*.mpg *.mpeg *.vob)</translation>
    </message>
    <message>
        <source>DVD Image File</source>
        <translation>DVD-Abbilddatei</translation>
    </message>
    <message>
        <source>DVD images (*.iso)</source>
        <translation>DVD-Abbilder (*.iso)</translation>
    </message>
    <message>
        <source>Please choose a file converted with the DVD profile.</source>
        <translation>Bitte wählen Sie eine mit dem DVD-Profil umgewandelte Datei.</translation>
    </message>
    <message>
        <source>The DVD file %1 does not exist.</source>
        <translation>Die DVD-Datei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>Please choose a drive, or an image file to write.</source>
        <translation>Bitte wählen Sie ein Laufwerk oder eine zu schreibende Abbilddatei.</translation>
    </message>
    <message>
        <source>A drive, or an image file to write</source>
        <translation>Ein Laufwerk oder eine zu schreibende Abbilddatei</translation>
    </message>
</context>
<context>
    <name>BurningProgressDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Burn state</source>
        <translation>Brennstatus</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>burn Failed</source>
        <translation>Das Brennen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Burn successful.</source>
        <translation>Die Disc wurde gebrannt.</translation>
    </message>
    <message>
        <source>Making the DVD image:</source>
        <translation>DVD-Abbild erstellen:</translation>
    </message>
    <message>
        <source>Writing the DVD:</source>
        <translation>DVD schreiben:</translation>
    </message>
    <message>
        <source>Burning DVD</source>
        <translation>DVD brennen</translation>
    </message>
    <message>
        <source>Burning the DVD...</source>
        <translation>Die DVD wird gebrannt...</translation>
    </message>
    <message>
        <source>The DVD is written.</source>
        <translation>Die DVD ist geschrieben.</translation>
    </message>
    <message>
        <source>Burning the DVD failed.</source>
        <translation>Das Brennen der DVD ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>CEventHandler</name>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Please wait until the disc has been written.</source>
        <translation>Bitte warten Sie, bis die Disc fertig geschrieben ist.</translation>
    </message>
    <message>
        <source>Convert In Progress. Files could not be removed until convert finished.</source>
        <translation>Umwandlung läuft. Dateien können erst nach dem Ende der Umwandlung entfernt werden.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>The snapshot could not be saved in %1.</source>
        <translation>Der Schnappschuss konnte nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CaptureLauncher</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The download window could not be opened.</source>
        <translation>Das Download-Fenster konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>Video herunterladen</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Video Edit</source>
        <translation>Video bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Merge Into One File</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>Profile anpassen</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Alle umwandeln</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Check Update</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Product Page</source>
        <translation>Produktseite</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation>Fenster anzeigen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Burn DVD...</source>
        <translation>DVD brennen...</translation>
    </message>
</context>
<context>
    <name>ConvertCompletedDlg</name>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Conversion Completed</source>
        <translation>Umwandlung abgeschlossen</translation>
    </message>
    <message>
        <source>Conversion is completed!</source>
        <translation>Die Umwandlung ist abgeschlossen!</translation>
    </message>
    <message>
        <source>Burn DVD</source>
        <translation>DVD brennen</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>Check All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Customize Profile</source>
        <translation>Profile anpassen</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>DialogChrome</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DownloadDlg</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>Video herunterladen</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Video Address:</source>
        <translation>Videoadresse:</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>Save to: %1</source>
        <translation>Speichern in: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please enter the address of a web page or a video, beginning with http:// or https://.</source>
        <translation>Bitte geben Sie die Adresse einer Webseite oder eines Videos ein, beginnend mit http:// oder https://.</translation>
    </message>
    <message>
        <source>The download folder %1 cannot be created.</source>
        <translation>Der Download-Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Download File failed</source>
        <translation>Herunterladen der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>The video was saved, but it is not whole.</source>
        <translation>Das Video wurde gespeichert, ist aber nicht vollständig.</translation>
    </message>
</context>
<context>
    <name>EditChoiceLists</name>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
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
        <source>white</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>black</source>
        <translation>schwarz</translation>
    </message>
    <message>
        <source>gray</source>
        <translation>grau</translation>
    </message>
    <message>
        <source>silver</source>
        <translation>silber</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Mirror Horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Mirror Vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Edits</source>
        <translation>Bearbeitungen</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Videodatei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Spuren</translation>
    </message>
</context>
<context>
    <name>EncodingValueText</name>
    <message>
        <source>Keep original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>%1 Channel Mono</source>
        <translation>%1 Kanal Mono</translation>
    </message>
    <message>
        <source>%1 Channels Stereo</source>
        <translation>%1 Kanäle Stereo</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 Kanäle</translation>
    </message>
</context>
<context>
    <name>EngineLoadNotice</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The media engine could not be loaded: %1</source>
        <translation>Die Medien-Engine konnte nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>One subtitle track could not be kept: the output&apos;s container cannot hold it.</source>
        <translation>Eine Untertitelspur konnte nicht übernommen werden: Der Container der Ausgabe kann sie nicht aufnehmen.</translation>
    </message>
    <message>
        <source>%1 subtitle tracks could not be kept: the output&apos;s container cannot hold them.</source>
        <translation>%1 Untertitelspuren konnten nicht übernommen werden: Der Container der Ausgabe kann sie nicht aufnehmen.</translation>
    </message>
    <message>
        <source>The subtitle track of %1 cannot be drawn into the picture: %2</source>
        <translation>Die Untertitelspur von %1 kann nicht ins Bild gezeichnet werden: %2</translation>
    </message>
    <message>
        <source>No source file was given.</source>
        <translation>Es wurde keine Quelldatei angegeben.</translation>
    </message>
    <message>
        <source>The source file no longer exists: %1</source>
        <translation>Die Quelldatei existiert nicht mehr: %1</translation>
    </message>
    <message>
        <source>The source file cannot be read: %1</source>
        <translation>Die Quelldatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The source is not a media file: %1</source>
        <translation>Die Quelle ist keine Mediendatei: %1</translation>
    </message>
    <message>
        <source>The source file is damaged: %1</source>
        <translation>Die Quelldatei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>This computer cannot decode the source&apos;s %1 format.</source>
        <translation>Dieser Computer kann das Format %1 der Quelle nicht dekodieren.</translation>
    </message>
    <message>
        <source>The chosen part of the source holds no picture or sound: %1</source>
        <translation>Der gewählte Teil der Quelle enthält weder Bild noch Ton: %1</translation>
    </message>
    <message>
        <source>The source has no picture or sound that this profile writes: %1</source>
        <translation>Die Quelle hat kein Bild und keinen Ton, den dieses Profil schreibt: %1</translation>
    </message>
    <message>
        <source>The output folder does not exist: %1</source>
        <translation>Der Ausgabeordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>The output folder is not writable: %1</source>
        <translation>In den Ausgabeordner kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The disk is full: there is no room left for %1</source>
        <translation>Der Datenträger ist voll: Für %1 ist kein Platz mehr.</translation>
    </message>
    <message>
        <source>The output file grew larger than its disk allows (FAT32 holds 4 GB at most): %1. Split the output into parts, or choose another disk.</source>
        <translation>Die Ausgabedatei wurde größer, als ihr Datenträger zulässt (FAT32 fasst höchstens 4 GB): %1. Teilen Sie die Ausgabe in Teile oder wählen Sie einen anderen Datenträger.</translation>
    </message>
    <message>
        <source>No container can be written for the file extension %1.</source>
        <translation>Für die Dateiendung %1 kann kein Container geschrieben werden.</translation>
    </message>
    <message>
        <source>The %1 container cannot hold these streams.</source>
        <translation>Der Container %1 kann diese Datenströme nicht aufnehmen.</translation>
    </message>
    <message>
        <source>The encoder %1 is not available on this computer.</source>
        <translation>Der Encoder %1 ist auf diesem Computer nicht verfügbar.</translation>
    </message>
    <message>
        <source>The encoder %1 refused the settings.</source>
        <translation>Der Encoder %1 hat die Einstellungen abgelehnt.</translation>
    </message>
    <message>
        <source>The encoder %1 refused the settings: %2</source>
        <translation>Der Encoder %1 hat die Einstellungen abgelehnt: %2</translation>
    </message>
    <message>
        <source>The subtitle file cannot be read: %1</source>
        <translation>Die Untertiteldatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The watermark picture cannot be read: %1</source>
        <translation>Das Wasserzeichenbild kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The conversion could not be set up.</source>
        <translation>Die Umwandlung konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>The source ends early: %1 of %2 converted.</source>
        <translation>Die Quelle endet zu früh: %1 von %2 umgewandelt.</translation>
    </message>
    <message>
        <source>The source has gaps: %1 of %2 could not be read.</source>
        <translation>Die Quelle hat Lücken: %1 von %2 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The source&apos;s picture could not be decoded and is left out.</source>
        <translation>Das Bild der Quelle konnte nicht dekodiert werden und wurde weggelassen.</translation>
    </message>
    <message>
        <source>The source&apos;s sound could not be decoded and is left out.</source>
        <translation>Der Ton der Quelle konnte nicht dekodiert werden und wurde weggelassen.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Detailed information</source>
        <translation>Detaillierte Informationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FileInfoText</name>
    <message>
        <source>Name:%1</source>
        <translation>Name:%1</translation>
    </message>
    <message>
        <source>Container:%1</source>
        <translation>Container:%1</translation>
    </message>
    <message>
        <source>Duration:%1</source>
        <translation>Dauer:%1</translation>
    </message>
    <message>
        <source>Video Codec:%1</source>
        <translation>Video-Codec:%1</translation>
    </message>
    <message>
        <source>Resolution:%1×%2</source>
        <translation>Auflösung:%1×%2</translation>
    </message>
    <message>
        <source>Video Bit Rate:%1 kbps</source>
        <translation>Video-Bitrate:%1 kbps</translation>
    </message>
    <message>
        <source>Frame Rate:%1</source>
        <translation>Bildrate:%1</translation>
    </message>
    <message>
        <source>Audio Codec:%1</source>
        <translation>Audio-Codec:%1</translation>
    </message>
    <message>
        <source>Sample Rate:%1 Hz</source>
        <translation>Abtastrate:%1 Hz</translation>
    </message>
    <message>
        <source>Audio Bit Rate:%1 kbps</source>
        <translation>Audio-Bitrate:%1 kbps</translation>
    </message>
    <message>
        <source>Channels:%1</source>
        <translation>Kanäle:%1</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>No file manager could be started to show the folder.
The folder is: %1</source>
        <translation>Es konnte keine Dateiverwaltung gestartet werden, um den Ordner zu zeigen.
Der Ordner ist: %1</translation>
    </message>
</context>
<context>
    <name>FontStyleRow</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
</context>
<context>
    <name>HelpLinks</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The user guide %1 is not installed.</source>
        <translation>Die Anleitung %1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>No web browser could be started to show the page.
The page is: %1</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Seite zu zeigen.
Die Seite ist: %1</translation>
    </message>
</context>
<context>
    <name>ListKeeper</name>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>These files of the last list have gone and were left out:</source>
        <translation>Diese Dateien der letzten Liste gibt es nicht mehr; sie wurden weggelassen:</translation>
    </message>
</context>
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>Loading In Progress...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>loaded file:</source>
        <translation>geladen: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>These files could not be added:</source>
        <translation>Diese Dateien konnten nicht hinzugefügt werden:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Please wait until the disc has been written.</source>
        <translation>Bitte warten Sie, bis die Disc fertig geschrieben ist.</translation>
    </message>
</context>
<context>
    <name>MediaFileChooser</name>
    <message>
        <source>Open Video Files</source>
        <translation>Videodateien öffnen</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>PendingFeature</name>
    <message>
        <source>Not Available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation>%1 ist in dieser Version noch nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Use GPU encoding</source>
        <translation>GPU-Kodierung verwenden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Reset Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Schnappschussordner:</translation>
    </message>
    <message>
        <source>Default Format</source>
        <translation>Standardformat</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>Download-Ordner:</translation>
    </message>
    <message>
        <source>Temp Directory</source>
        <translation>Temporärer Ordner</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Temporärer Ordner:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Interface Language:</source>
        <translation>Sprache der Oberfläche:</translation>
    </message>
    <message>
        <source>CPU Core</source>
        <translation>CPU-Kerne</translation>
    </message>
    <message>
        <source>Customize CPU core number:</source>
        <translation>Anzahl der CPU-Kerne festlegen:</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>GPU encoding</source>
        <translation>GPU-Kodierung</translation>
    </message>
    <message>
        <source>%1 (no translation installed)</source>
        <translation>%1 (keine Übersetzung installiert)</translation>
    </message>
    <message>
        <source>%1 (not available on this computer)</source>
        <translation>%1 (auf diesem Computer nicht verfügbar)</translation>
    </message>
    <message>
        <source>Browse Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Free space: %1</source>
        <translation>Freier Speicher: %1</translation>
    </message>
    <message>
        <source>Convert Output Directory not exist.</source>
        <translation>Der Ausgabeordner existiert nicht.</translation>
    </message>
    <message>
        <source>Snapshot Directory not exist.</source>
        <translation>Der Schnappschussordner existiert nicht.</translation>
    </message>
    <message>
        <source>Download Directory not exist.</source>
        <translation>Der Download-Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Temp Directory not exist.</source>
        <translation>Der temporäre Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Please restart application to apply settings.</source>
        <translation>Bitte starten Sie das Programm neu, um die Einstellungen zu übernehmen.</translation>
    </message>
    <message>
        <source>No hardware encoder was found on this computer.</source>
        <translation>Auf diesem Computer wurde kein Hardware-Encoder gefunden.</translation>
    </message>
    <message>
        <source>Looking for a hardware encoder...</source>
        <translation>Suche nach einem Hardware-Encoder...</translation>
    </message>
    <message>
        <source>Keep the list between sessions</source>
        <translation>Liste zwischen den Sitzungen behalten</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Sound language:</source>
        <translation>Tonsprache:</translation>
    </message>
    <message>
        <source>For outputs with one sound track, when the source marks none as default.</source>
        <translation>Für Ausgaben mit einer Tonspur, wenn die Quelle keine als Standard kennzeichnet.</translation>
    </message>
    <message>
        <source>Program language</source>
        <translation>Sprache des Programms</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
</context>
<context>
    <name>SourceCheck</name>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a file.</source>
        <translation>%1 ist eine benannte Pipe, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 ist ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a file.</source>
        <translation>%1 ist ein Socket, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be read: you have no permission to read it.</source>
        <translation>%1 kann nicht gelesen werden: Sie haben keine Berechtigung, die Datei zu lesen.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>%1 is damaged: it is a media file, but it cannot be read.</source>
        <translation>%1 ist beschädigt: Es ist eine Mediendatei, aber sie kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is not a valid multi-media file.</source>
        <translation>%1 ist keine gültige Mediendatei.</translation>
    </message>
    <message>
        <source>%1 is shorter than the part of it that was asked for.</source>
        <translation>%1 ist kürzer als der verlangte Abschnitt.</translation>
    </message>
</context>
<context>
    <name>TrackText</name>
    <message>
        <source>1 subtitle</source>
        <translation>1 Untertitel</translation>
    </message>
    <message numerus="yes">
        <source>%n subtitles</source>
        <comment>count of subtitle tracks</comment>
        <translation>
            <numerusform>%n Untertitel</numerusform>
            <numerusform>%n Untertitel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sound</source>
        <comment>count of sound tracks</comment>
        <translation>
            <numerusform>%n Tonspur</numerusform>
            <numerusform>%n Tonspuren</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>sound tracks, subtitle tracks</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>“%1”</source>
        <comment>a track&apos;s title</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>1 channel</source>
        <translation>1 Kanal</translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n Kanal</numerusform>
            <numerusform>%n Kanäle</numerusform>
        </translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>forced</source>
        <translation>erzwungen</translation>
    </message>
    <message>
        <source>commentary</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Stream %1: %2</source>
        <translation>Stream %1: %2</translation>
    </message>
    <message>
        <source>Sound tracks:</source>
        <translation>Tonspuren:</translation>
    </message>
    <message>
        <source>Subtitle tracks:</source>
        <translation>Untertitelspuren:</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>Kapitel:</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>chapter start, title</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Creation time</source>
        <translation>Aufnahmezeit</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>tag name, value</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Cover picture</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>Tags:</source>
        <translation>Tags:</translation>
    </message>
</context>
<context>
    <name>UpdateLauncher</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Start %1 Failed.</source>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>This installation of Tarvane Corvalis has no updater of its own. New versions come with the updates of your system: install them with your package manager.</source>
        <translation>Diese Installation von Tarvane Corvalis hat kein eigenes Aktualisierungsprogramm. Neue Versionen kommen mit den Updates Ihres Systems: Installieren Sie sie mit Ihrer Paketverwaltung.</translation>
    </message>
</context>
<context>
    <name>UserFolders</name>
    <message>
        <source>No folder is given.</source>
        <translation>Es ist kein Ordner angegeben.</translation>
    </message>
    <message>
        <source>%1 is not a full path: it must begin with /.</source>
        <translation>%1 ist kein vollständiger Pfad: Er muss mit / beginnen.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>You have no permission to write into the folder %1.</source>
        <translation>Sie haben keine Berechtigung, in den Ordner %1 zu schreiben.</translation>
    </message>
    <message>
        <source>The folder %1 is on a disk that cannot be written to.</source>
        <translation>Der Ordner %1 liegt auf einem Datenträger, der nicht beschrieben werden kann.</translation>
    </message>
    <message>
        <source>The disk of the folder %1 is full.</source>
        <translation>Der Datenträger des Ordners %1 ist voll.</translation>
    </message>
    <message>
        <source>Files cannot be written into the folder %1: %2.</source>
        <translation>In den Ordner %1 können keine Dateien geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>VideoConvertWidget</name>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Profil bearbeiten</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Ausgabe:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Output To Itunes</source>
        <translation>An iTunes ausgeben</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>time cost:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Convert is in progress, stop it?</source>
        <translation>Eine Umwandlung läuft. Soll sie abgebrochen werden?</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select a profile first.</source>
        <translation>Bitte wählen Sie zuerst ein Profil.</translation>
    </message>
    <message>
        <source>Please Select a format first.</source>
        <translation>Bitte wählen Sie zuerst ein Format.</translation>
    </message>
    <message>
        <source>Please Add File First.</source>
        <translation>Bitte fügen Sie zuerst eine Datei hinzu.</translation>
    </message>
    <message>
        <source>Please select a output directory first.</source>
        <translation>Bitte wählen Sie zuerst einen Ausgabeordner.</translation>
    </message>
    <message>
        <source>Please Select a File First.</source>
        <translation>Bitte wählen Sie zuerst eine Datei.</translation>
    </message>
    <message>
        <source>Convert Failed</source>
        <translation>Umwandlung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Convert Failed.</source>
        <translation>Die Umwandlung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Merge Failed</source>
        <translation>Zusammenfügen fehlgeschlagen</translation>
    </message>
    <message>
        <source>The temporary folder cannot be used: %1</source>
        <translation>Der temporäre Ordner kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>Merge Failed.</source>
        <translation>Das Zusammenfügen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Stop Convert</source>
        <translation>Umwandlung stoppen</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>Umwandlung beendet</translation>
    </message>
    <message>
        <source>Convert Finished.</source>
        <translation>Die Umwandlung ist beendet.</translation>
    </message>
    <message>
        <source>Convert Aborted</source>
        <translation>Umwandlung abgebrochen</translation>
    </message>
    <message>
        <source>Convert Aborted.</source>
        <translation>Die Umwandlung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Merge Aborted</source>
        <translation>Zusammenfügen abgebrochen</translation>
    </message>
    <message>
        <source>Merge Aborted.</source>
        <translation>Das Zusammenfügen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The part converted until then is kept: %1 (%2)</source>
        <translation>Der bis dahin umgewandelte Teil bleibt erhalten: %1 (%2)</translation>
    </message>
    <message>
        <source>The part converted until then is kept: %1</source>
        <translation>Der bis dahin umgewandelte Teil bleibt erhalten: %1</translation>
    </message>
    <message>
        <source>time left:</source>
        <translation>verbleibend:</translation>
    </message>
    <message>
        <source>Merge: %1 items, %2</source>
        <translation>Zusammenfügen: %1 Elemente, %2</translation>
    </message>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Merge Finished.</source>
        <translation>Das Zusammenfügen ist beendet.</translation>
    </message>
    <message>
        <source>Merge into:</source>
        <translation>Zusammenfügen zu:</translation>
    </message>
    <message>
        <source>The name of the merged file, without extension</source>
        <translation>Der Name der zusammengefügten Datei, ohne Endung</translation>
    </message>
    <message>
        <source>1 item has been converted already. Convert it again?</source>
        <translation>1 Eintrag ist bereits konvertiert. Erneut konvertieren?</translation>
    </message>
    <message>
        <source>%1 items have been converted already. Convert them again?</source>
        <translation>%1 Einträge sind bereits konvertiert. Erneut konvertieren?</translation>
    </message>
    <message>
        <source>Convert All</source>
        <translation>Alle konvertieren</translation>
    </message>
    <message>
        <source>Convert Again</source>
        <translation>Erneut konvertieren</translation>
    </message>
    <message>
        <source>Skip Them</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>1 file converted.</source>
        <translation>1 Datei konvertiert.</translation>
    </message>
    <message>
        <source>%1 files converted.</source>
        <translation>%1 Dateien konvertiert.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>The folder converted files go to: type one and press Enter, or Browse.</source>
        <translation>Der Ordner für die umgewandelten Dateien: einen eingeben und die Eingabetaste drücken, oder Durchsuchen.</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Converted files still go to %1.</source>
        <translation>Umgewandelte Dateien kommen weiterhin nach %1.</translation>
    </message>
</context>
<context>
    <name>VideoEditTabCrop</name>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tipp:</translation>
    </message>
    <message>
        <source>Ctrl+Arrow key: Adjust the crop area location; Shift+Arrow key:Zoom the crop area.</source>
        <translation>Strg+Pfeiltaste: Zuschnittbereich verschieben; Umschalt+Pfeiltaste: Zuschnittbereich vergrößern oder verkleinern.</translation>
    </message>
    <message>
        <source>Cropped Area Size:</source>
        <translation>Größe des Zuschnitts:</translation>
    </message>
</context>
<context>
    <name>VideoEditTabEffect</name>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>No Effect</source>
        <translation>Kein Effekt</translation>
    </message>
    <message>
        <source>Deshake</source>
        <translation>Entwackeln</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Negate</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>Repeat Odd Field</source>
        <translation>Ungerades Halbbild wiederholen</translation>
    </message>
    <message>
        <source>Repeat Even Field</source>
        <translation>Gerades Halbbild wiederholen</translation>
    </message>
    <message>
        <source>Odd Interpolate</source>
        <translation>Ungerade interpolieren</translation>
    </message>
    <message>
        <source>Even Interpolate</source>
        <translation>Gerade interpolieren</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>VideoEditTabSubtitle</name>
    <message>
        <source>Enable the plug-in subtitle</source>
        <translation>Externe Untertitel einblenden</translation>
    </message>
    <message>
        <source>Enable customized style</source>
        <translation>Eigenen Stil verwenden</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Horizontal Space:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Vertical Space:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Subtitle File</source>
        <translation>Untertiteldatei</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>incorrect subtitle file!</source>
        <translation>Ungültige Untertiteldatei!</translation>
    </message>
    <message>
        <source>subtitle files(*.srt *.ass *.ssa)</source>
        <translation>Untertiteldateien (*.srt *.ass *.ssa)</translation>
    </message>
</context>
<context>
    <name>VideoEditTabTracks</name>
    <message>
        <source>This file has no sound or subtitle tracks.</source>
        <translation>Diese Datei hat keine Ton- oder Untertitelspuren.</translation>
    </message>
    <message>
        <source>Sound tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Subtitle tracks</source>
        <translation>Untertitelspuren</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Burn in</source>
        <translation>Einbrennen</translation>
    </message>
    <message>
        <source>Burn in:</source>
        <translation>Einbrennen:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>VideoEditTabWatermark</name>
    <message>
        <source>Image Watermark</source>
        <translation>Bild-Wasserzeichen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Horizontal Space:</source>
        <translation>Horizontaler Abstand:</translation>
    </message>
    <message>
        <source>Vertical Space:</source>
        <translation>Vertikaler Abstand:</translation>
    </message>
    <message>
        <source>Picture File</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>Bilddateien wählen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Image Width</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>Image Height</source>
        <translation>Bildhöhe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Image Size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>All Images (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;Tag Image File Format (*.tiff);;Tag Image File Format (*.tif);;GIF compuServce GIF (*.gif);;Portable Network Graphics (*.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;JPEG Image File (*.jfif);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)</source>
        <translation>Alle Bilder (*.tiff *.tif *.gif *.png *.jpg *.jpeg *.jfif *.bmp *.ico *.emf *.wmf);;TIFF-Bild (*.tiff);;TIFF-Bild (*.tif);;GIF-Bild (*.gif);;PNG-Bild (*.png);;JPEG-Bild (*.jpg);;JPEG-Bild (*.jpeg);;JPEG-Bild (*.jfif);;Bitmaps (*.bmp);;Symbole (*.ico);;Erweiterte Metadateien (*.emf);;Metadateien (*.wmf)</translation>
    </message>
    <message>
        <source>Startup Watermark</source>
        <translation>Wasserzeichen einblenden</translation>
    </message>
    <message>
        <source>Text Watermark</source>
        <translation>Text-Wasserzeichen</translation>
    </message>
</context>
<context>
    <name>VideoListModel</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>VideoListPopupMenu</name>
    <message>
        <source>Edit Effect</source>
        <translation>Effekte bearbeiten</translation>
    </message>
</context>
<context>
    <name>VideoListWidget</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>VideoMenuBarWidget</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Post Task Actions</source>
        <translation>Nach der Umwandlung</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Shutdown Computer</source>
        <translation>Computer ausschalten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Snapshot Options</source>
        <translation>Schnappschuss-Optionen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Open Snapshot Folder</source>
        <translation>Schnappschuss-Ordner öffnen</translation>
    </message>
    <message>
        <source>Change Snapshot Folder</source>
        <translation>Schnappschuss-Ordner ändern</translation>
    </message>
    <message>
        <source>Snapshot Format</source>
        <translation>Schnappschuss-Format</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Videodatei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Snapshot at %1: %2</source>
        <translation>Schnappschuss bei %1: %2</translation>
    </message>
    <message>
        <source>Back 10 s (Shift: 60 s)</source>
        <translation>10 s zurück (Umschalt: 60 s)</translation>
    </message>
    <message>
        <source>Forward 10 s (Shift: 60 s)</source>
        <translation>10 s vor (Umschalt: 60 s)</translation>
    </message>
</context>
<context>
    <name>VideoProfileMenuWidget</name>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Nach unten blättern</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Profile Menu</source>
        <translation>Profilmenü</translation>
    </message>
</context>
<context>
    <name>VideoProfileUserConfig</name>
    <message>
        <source>Recent</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>My Favourites</source>
        <translation>Meine Favoriten</translation>
    </message>
    <message>
        <source>Current Devices and Web</source>
        <translation>Aktuelle Geräte und Web</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>Gängige Videoformate</translation>
    </message>
    <message>
        <source>Common Audio</source>
        <translation>Gängige Audioformate</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D-Video</translation>
    </message>
    <message>
        <source>Online Video</source>
        <translation>Online-Video</translation>
    </message>
    <message>
        <source>Game Hardware</source>
        <translation>Spielkonsolen</translation>
    </message>
    <message>
        <source>Mobile Phones</source>
        <translation>Mobiltelefone</translation>
    </message>
    <message>
        <source>Media Players</source>
        <translation>Mediaplayer</translation>
    </message>
</context>
<context>
    <name>VideoRenameDlg</name>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>new name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VideoSelector</name>
    <message>
        <source>Crop Frame</source>
        <translation>Zuschnittrahmen</translation>
    </message>
</context>
<context>
    <name>VideoTitleBarWidget</name>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>VideoToolBarWidget</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Menu</source>
        <translation>Hinzufügen-Menü</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Dateien hinzufügen …</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>Play Preview</source>
        <translation>Vorschau abspielen</translation>
    </message>
    <message>
        <source>Pause Preview</source>
        <translation>Vorschau anhalten</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Vorschau beenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialog</name>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Play Section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Set Start</source>
        <translation>Anfang setzen</translation>
    </message>
    <message>
        <source>Set End</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Current Time</source>
        <translation>Aktuelle Zeit</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Section Start</source>
        <translation>Abschnittsanfang</translation>
    </message>
    <message>
        <source>Section End</source>
        <translation>Abschnittsende</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Abschnitte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>selected video file is not a valid video file.</source>
        <translation>Die gewählte Videodatei ist keine gültige Videodatei.</translation>
    </message>
    <message>
        <source>The end of the section must come after its start.</source>
        <translation>Das Ende des Abschnitts muss nach seinem Anfang liegen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Type a time as [hh:]mm:ss[.mmm]; Enter takes it.</source>
        <translation>Zeit als [hh:]mm:ss[.mmm] eingeben; Eingabe übernimmt sie.</translation>
    </message>
    <message>
        <source>Time Note</source>
        <translation>Hinweis zur Zeit</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: type [hh:]mm:ss[.mmm], e.g. 01:30.5.</source>
        <translation>„%1“ ist keine Zeit: geben Sie [hh:]mm:ss[.mmm] ein, z. B. 01:30.5.</translation>
    </message>
    <message>
        <source>%1 is past the end: type a time from 00:00:00 to %2.</source>
        <translation>%1 liegt hinter dem Ende: geben Sie eine Zeit von 00:00:00 bis %2 ein.</translation>
    </message>
</context>
<context>
    <name>VideoTrimDialogSectionChooser</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Section Start</source>
        <translation>Abschnittsanfang</translation>
    </message>
    <message>
        <source>Section End</source>
        <translation>Abschnittsende</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Click </source>
        <translation>Klicken Sie </translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source> to start. </source>
        <translation>, um zu beginnen. </translation>
    </message>
    <message>
        <source>Drag and drop your file here or</source>
        <translation>Ziehen Sie Ihre Dateien hierher oder</translation>
    </message>
</context>
</TS>
