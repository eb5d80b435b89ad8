// The Windows installer, written from build-windows/ (make windows) by
// scripts/construire-installeur-windows, run under Wine in a throw-away prefix: its refusal of a
// Windows older than 10 (a new prefix says Windows 7), then, on Windows 10, what it installs for
// the machine and only under Program Files, its entry in the installed programs and its firewall
// rule (netsh is replaced by a recorder that fails, as a refusing firewall would), its refusal to
// install or uninstall while the program is open, then the silent uninstall, which removes all
// of it and keeps the user's data. Message boxes are read and answered from inside the prefix
// (tests/windows/outils/boite-message.c), so the suite runs under Xvfb.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { creerPrefixe, SURCHARGES_DLL, type Execution, type PrefixeWine } from './outils/wine';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const produit = JSON.parse(readFileSync(join(RACINE, 'application/produit.json'), 'utf8')) as {
  nom: string;
  version: string;
  identifiant: string;
  nomPaquet: string;
  auteurs: string;
};
const DOSSIER = join(RACINE, 'build-windows');
const INSTALLEUR = join(DOSSIER, `${produit.nom.replaceAll(' ', '-')}-${produit.version}-installation.exe`);
const FICHIERS = [`${produit.nomPaquet}.exe`, 'WebView2Loader.dll', `${produit.nomPaquet}.ico`];
const DOSSIER_WINDOWS = `C:\\Program Files\\${produit.nom}`;
const EXE_WINDOWS = `${DOSSIER_WINDOWS}\\${produit.nomPaquet}.exe`;
const CLE = `HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${produit.identifiant}`;
const CLE_WEBVIEW2 = 'Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}';
const NETSH = '"C:\\windows\\system32\\netsh.exe" advfirewall firewall';
const REGLE = `name="${produit.nom} (partage Wi-Fi local)"`;
const TAILLE_MAX = 15_000_000;
const TROP_ANCIEN = `${produit.nom} demande Windows 10 ou une version plus récente. Cet ordinateur a une version plus ancienne de Windows : l'installation s'arrête.`;
const OUVERT = (action: string) =>
  `${produit.nom} est ouvert sur cet ordinateur. Fermez-le (dans chaque session où il est ouvert), puis cliquez sur Réessayer pour ${action}.`;
// NSIS ends with this code when its start refuses.
const CODE_REFUS = 2;
const OK = 1;
const ANNULER = 2;

let wine: PrefixeWine;
let journalNetsh = '';
let envInstallation: Record<string, string> = {};
let raccourcis: string[] = [];
let boiteMessage = '';
const installe = () => wine.cheminUnix(DOSSIER_WINDOWS);
const lignesNetsh = () =>
  existsSync(journalNetsh) ? readFileSync(journalNetsh, 'utf8').trimEnd().split('\n').filter(Boolean) : [];

// Waits for a message box of another program of the prefix (not one titled `ignorer`), reads it
// and presses `bouton`.
async function repondreBoite(bouton: number, ignorer?: string): Promise<{ titre: string; texte: string }> {
  const resultat = await wine.lancer(boiteMessage, [String(bouton), ...(ignorer ? [ignorer] : [])]);
  expect(resultat.code, 'no message box appeared').toBe(0);
  const [titre, texte] = resultat.stdout.replace(/\r\n/g, '\n').split('\n');
  return { titre, texte };
}

// The Windows version Wine gives the programs started from now on.
async function versionWindows(version: string): Promise<void> {
  const resultat = await wine.lancer('reg', ['add', 'HKCU\\Software\\Wine', '/v', 'Version', '/d', version, '/f']);
  expect(resultat.code, resultat.stderr).toBe(0);
}

// A shortcut holds its paths in UTF-16 or in the ANSI code page, depending on the field.
function contient(fichier: Buffer, texte: string): boolean {
  return fichier.includes(Buffer.from(texte, 'utf16le')) || fichier.includes(Buffer.from(texte, 'latin1'));
}

beforeAll(async () => {
  execFileSync('scripts/construire-installeur-windows', { cwd: RACINE, stdio: 'pipe' });
  wine = await creerPrefixe('korvex-installeur');
  // Wine's own netsh answers every command with success and does nothing: in its place, a
  // recorder of the command lines, taken before the builtin program by the override.
  execFileSync('x86_64-w64-mingw32-gcc-posix', [
    '-municode',
    '-static',
    '-O2',
    join(RACINE, 'tests/windows/outils/netsh-enregistreur.c'),
    '-o',
    join(wine.driveC, 'windows/system32/netsh.exe'),
  ]);
  boiteMessage = join(wine.driveC, 'boite-message.exe');
  execFileSync('x86_64-w64-mingw32-gcc-posix', [
    '-municode',
    '-static',
    '-O2',
    join(RACINE, 'tests/windows/outils/boite-message.c'),
    '-o',
    boiteMessage,
  ]);
  journalNetsh = join(wine.driveC, 'journal-netsh.txt');
  envInstallation = {
    WINEDLLOVERRIDES: `${SURCHARGES_DLL};netsh.exe=n`,
    KORVEX_JOURNAL_NETSH: wine.cheminWindows(journalNetsh),
  };
  const programData = wine.cheminUnix(await wine.variable('ProgramData'));
  const publique = wine.cheminUnix(await wine.variable('PUBLIC'));
  raccourcis = [
    join(programData, 'Microsoft/Windows/Start Menu/Programs', `${produit.nom}.lnk`),
    join(publique, 'Desktop', `${produit.nom}.lnk`),
  ];
});

afterAll(async () => {
  await wine?.fermer();
});

describe('sur un Windows plus ancien que 10', () => {
  beforeAll(() => versionWindows('win7'));

  test('l’installation silencieuse s’arrête sans rien installer', async () => {
    expect((await wine.lancer('cmd', ['/c', 'ver'])).stdout).toContain('Windows 6.1.');
    const resultat = await wine.lancer(INSTALLEUR, ['/S'], { env: envInstallation });
    expect(resultat.code).toBe(CODE_REFUS);
    expect(existsSync(installe())).toBe(false);
    expect(await wine.registre(CLE)).toBeNull();
    expect(lignesNetsh()).toEqual([]);
  });

  test('l’installation ordinaire le dit en français, puis s’arrête', async () => {
    expect(process.env.DISPLAY, 'the suite runs under Xvfb').toBeTruthy();
    const installation = wine.lancer(INSTALLEUR, [], { env: envInstallation });
    expect((await repondreBoite(OK)).texte).toBe(TROP_ANCIEN);
    expect((await installation).code).toBe(CODE_REFUS);
    expect(existsSync(installe())).toBe(false);
  });
});

describe('installation silencieuse (/S)', () => {
  beforeAll(() => versionWindows('win10'));

  test(`l’installeur pèse moins de ${TAILLE_MAX / 1e6} Mo`, () => {
    expect(statSync(INSTALLEUR).size).toBeLessThan(TAILLE_MAX);
  });

  test('se termine avec le code 0 sans rien demander, sans WebView2, malgré un pare-feu qui refuse, et sans prendre un dossier hors de Program Files', async () => {
    for (const racine of ['HKLM\\SOFTWARE\\WOW6432Node', 'HKLM\\SOFTWARE', 'HKCU\\Software']) {
      expect(await wine.registre(`${racine}\\${CLE_WEBVIEW2}`), racine).toBeNull();
    }
    // A folder outside Program Files is not taken: any user could plant a DLL there.
    const resultat = await wine.lancer(INSTALLEUR, ['/S', '/D=C:\\X'], { env: envInstallation });
    expect(resultat.code, resultat.stderr).toBe(0);
    expect(existsSync(wine.cheminUnix('C:\\X'))).toBe(false);
  });

  test('copie le programme, WebView2Loader.dll, l’icône et le désinstalleur dans Program Files', () => {
    expect(readdirSync(installe()).sort()).toEqual([...FICHIERS, 'desinstaller.exe'].sort());
    for (const fichier of FICHIERS) {
      expect(readFileSync(join(installe(), fichier)).equals(readFileSync(join(DOSSIER, fichier))), fichier).toBe(true);
    }
  });

  test('crée les raccourcis du menu Démarrer et du bureau, pour tous les utilisateurs, avec l’icône', () => {
    for (const raccourci of raccourcis) {
      const contenu = readFileSync(raccourci);
      expect(contient(contenu, EXE_WINDOWS), raccourci).toBe(true);
      expect(contient(contenu, `${DOSSIER_WINDOWS}\\${produit.nomPaquet}.ico`), raccourci).toBe(true);
    }
    // Nothing on the user's own desktop nor anywhere else in HOME.
    expect(readdirSync(join(wine.maison, 'Desktop'))).toEqual([]);
    expect(readdirSync(wine.maison).sort()).toEqual(['Desktop', 'Documents']);
  });

  test('s’inscrit dans la liste des programmes installés', async () => {
    const cle = await wine.registre(CLE);
    expect(cle).not.toBeNull();
    const valeurs = Object.fromEntries([...cle!].map(([nom, { type, valeur }]) => [nom, `${type} ${valeur}`]));
    const taille = Number.parseInt(valeurs.EstimatedSize?.replace('REG_DWORD ', '') ?? '', 16);
    expect({ ...valeurs, EstimatedSize: undefined }).toEqual({
      DisplayName: `REG_SZ ${produit.nom}`,
      DisplayVersion: `REG_SZ ${produit.version}`,
      Publisher: `REG_SZ ${produit.auteurs}`,
      DisplayIcon: `REG_SZ ${DOSSIER_WINDOWS}\\${produit.nomPaquet}.ico`,
      InstallLocation: `REG_SZ ${DOSSIER_WINDOWS}`,
      UninstallString: `REG_SZ "${DOSSIER_WINDOWS}\\desinstaller.exe"`,
      QuietUninstallString: `REG_SZ "${DOSSIER_WINDOWS}\\desinstaller.exe" /S`,
      NoModify: 'REG_DWORD 0x1',
      NoRepair: 'REG_DWORD 0x1',
      EstimatedSize: undefined,
    });
    // In KiB: the files installed, rounded down.
    const octets = readdirSync(installe()).reduce((somme, f) => somme + statSync(join(installe(), f)).size, 0);
    expect(taille).toBe(Math.floor(octets / 1024));
  });

  test('ouvre les ports du partage aux réseaux privés, au seul sous-réseau local, pour le seul programme, sans doublon', () => {
    expect(lignesNetsh()).toEqual(LIGNES_INSTALLATION);
  });
});

const LIGNES_INSTALLATION = [
  `${NETSH} delete rule ${REGLE}`,
  `${NETSH} add rule ${REGLE} dir=in action=allow protocol=TCP localport=47820-47829 profile=private ` +
    `remoteip=localsubnet program="${EXE_WINDOWS}" enable=yes`,
];

describe('pendant que le programme est ouvert', () => {
  let programme: Promise<Execution>;
  let fichiers: Map<string, number>;
  const etatInstalle = () => new Map(readdirSync(installe()).map((f) => [f, statSync(join(installe(), f)).mtimeMs]));

  beforeAll(async () => {
    // Without a WebView2 Runtime the program shows its start-up error and stays open until the
    // box is closed: open, as far as the installer can tell.
    programme = wine.lancer(EXE_WINDOWS, [], { delaiMs: 600_000 });
    let fenetre = '';
    const limite = Date.now() + 120_000;
    while (fenetre === '' && Date.now() < limite) {
      const recherche = spawnSync('xdotool', ['search', '--name', `^${produit.nom}$`], { encoding: 'utf8' });
      fenetre = recherche.stdout.trim().split('\n')[0] ?? '';
      if (fenetre === '') await new Promise((suite) => setTimeout(suite, 200));
    }
    expect(fenetre, 'the program showed no window').not.toBe('');
    fichiers = etatInstalle();
  });

  afterAll(async () => {
    spawnSync('xdotool', ['search', '--name', `^${produit.nom}$`, 'key', 'Return']);
    await programme;
  });

  test('l’installation silencieuse s’arrête sans rien toucher', async () => {
    const resultat = await wine.lancer(INSTALLEUR, ['/S'], { env: envInstallation });
    expect(resultat.code).toBe(CODE_REFUS);
    expect(lignesNetsh()).toEqual(LIGNES_INSTALLATION);
    expect(etatInstalle()).toEqual(fichiers);
  });

  test('l’installation ordinaire demande en français de le fermer, et s’arrête si on annule', async () => {
    const installation = wine.lancer(INSTALLEUR, [], { env: envInstallation });
    expect((await repondreBoite(ANNULER, produit.nom)).texte).toBe(OUVERT("l'installer"));
    expect((await installation).code).toBe(CODE_REFUS);
    expect(etatInstalle()).toEqual(fichiers);
  });

  // Run in place (_?=) so that its own exit code tells; a batch file keeps that argument
  // unquoted, as NSIS wants it.
  function desinstaller(options: string): Promise<Execution> {
    const lot = join(wine.driveC, 'desinstaller.bat');
    writeFileSync(
      lot,
      `@"${DOSSIER_WINDOWS}\\desinstaller.exe" ${options}_?=${DOSSIER_WINDOWS}\r\n@exit /b %errorlevel%\r\n`,
    );
    return wine.lancer('cmd', ['/c', wine.cheminWindows(lot)], { env: envInstallation });
  }

  test('la désinstallation silencieuse s’arrête et laisse tout en place', async () => {
    expect((await desinstaller('/S ')).code).toBe(CODE_REFUS);
    expect(etatInstalle()).toEqual(fichiers);
    expect(await wine.registre(CLE)).not.toBeNull();
    expect(lignesNetsh()).toEqual(LIGNES_INSTALLATION);
  });

  test('la désinstallation ordinaire demande en français de le fermer, et s’arrête si on annule', async () => {
    const desinstallation = desinstaller('');
    expect((await repondreBoite(ANNULER, produit.nom)).texte).toBe(OUVERT('le désinstaller'));
    expect((await desinstallation).code).toBe(CODE_REFUS);
    expect(etatInstalle()).toEqual(fichiers);
  });
});

describe('désinstallation silencieuse (/S)', () => {
  const donnees: [chemin: string, contenu: string][] = [];

  beforeAll(async () => {
    const localAppData = wine.cheminUnix(await wine.variable('LOCALAPPDATA'));
    const documents = wine.cheminUnix(`${await wine.variable('USERPROFILE')}\\Documents`);
    donnees.push(
      [join(localAppData, produit.identifiant, 'donnees.json'), '{"chantiers":[]}'],
      [join(documents, produit.nom, 'Devis 2025-001.pdf'), '%PDF-1.7'],
    );
    for (const [chemin, contenu] of donnees) {
      mkdirSync(join(chemin, '..'), { recursive: true });
      writeFileSync(chemin, contenu);
    }
    // What Windows runs for a silent uninstall. The uninstaller copies itself into the temporary
    // folder and starts that copy, which does the work after the first one has ended: the uninstall
    // is over when every process of the prefix is.
    const commande = (await wine.registre(CLE))!.get('QuietUninstallString')!.valeur;
    const [, programme, args] = /^"([^"]+)" (.*)$/.exec(commande)!;
    const resultat = await wine.lancer(programme, args.split(' '), { env: envInstallation });
    expect(resultat.code, resultat.stderr).toBe(0);
    await wine.attendreFin();
  });

  test('retire les fichiers du programme, leur dossier et les raccourcis', () => {
    expect(existsSync(installe())).toBe(false);
    for (const raccourci of raccourcis) expect(existsSync(raccourci), raccourci).toBe(false);
  });

  test('retire l’entrée de la liste des programmes installés', async () => {
    expect(await wine.registre(CLE)).toBeNull();
  });

  test('retire la règle du pare-feu', () => {
    expect(lignesNetsh().slice(2)).toEqual([`${NETSH} delete rule ${REGLE}`]);
  });

  test('garde les données de l’utilisateur et ses documents', () => {
    for (const [chemin, contenu] of donnees) expect(readFileSync(chemin, 'utf8'), chemin).toBe(contenu);
  });
});
