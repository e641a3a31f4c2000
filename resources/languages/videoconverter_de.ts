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
    <name>CEventHandler</name>
    <message>
        <source>Show Window</source>
        <translation>Fenster anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>Downloading online videos</source>
        <translation>Das Herunterladen von Online-Videos</translation>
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
        <source>Clipping</source>
        <translation>Das Schneiden</translation>
    </message>
    <message>
        <source>Video editing</source>
        <translation>Die Videobearbeitung</translation>
    </message>
    <message>
        <source>Convert In Progress. Files could not be removed until convert finished.</source>
        <translation>Umwandlung läuft. Dateien können erst nach dem Ende der Umwandlung entfernt werden.</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Schnappschüsse</translation>
    </message>
</context>
<context>
    <name>FileInfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <source>Name:%1
Duration:%2
Resolution:%3×%4
Bit Rate:%5 kbps
Frame Rate:%6
Sample Rate:%7 Hz
Bit Rate:%8 kbps
Channel:%9 Channel
</source>
        <translation>Name:%1
Dauer:%2
Auflösung:%3×%4
Bitrate:%5 kbps
Bildrate:%6
Abtastrate:%7 Hz
Bitrate:%8 kbps
Kanäle:%9 Kanal
</translation>
    </message>
</context>
<context>
    <name>LoadVideoFilesProgressDialog</name>
    <message>
        <source>LoadVideoFilesProgressDialog</source>
        <translation>Dateien werden geladen</translation>
    </message>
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
        <source> is not a valid multi-media file.</source>
        <translation> ist keine gültige Mediendatei.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarvane Corvalis</source>
        <translation>Tarvane Corvalis</translation>
    </message>
    <message>
        <source>The profile menu</source>
        <translation>Das Profilmenü</translation>
    </message>
    <message>
        <source>Customizing profiles</source>
        <translation>Das Anpassen der Profile</translation>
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
        <source>Editing profiles</source>
        <translation>Das Bearbeiten von Profilen</translation>
    </message>
    <message>
        <source>Converting from the window</source>
        <translation>Das Umwandeln aus dem Fenster</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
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
</context>
<context>
    <name>VideoListPopupMenu</name>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Edit Effect</source>
        <translation>Effekte bearbeiten</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>VideoMenuBarWidget</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Download Video</source>
        <translation>Video herunterladen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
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
        <source>Edit</source>
        <translation>Bearbeiten</translation>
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
        <source>Tools</source>
        <translation>Extras</translation>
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
        <source>Actions</source>
        <translation>Aktionen</translation>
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
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>Die Vorschau</translation>
    </message>
</context>
<context>
    <name>VideoRenameDlg</name>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
