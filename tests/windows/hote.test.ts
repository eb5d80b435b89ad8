// The Windows host of build-windows/ (make windows) under Wine, beside the Linux host of build/:
// the same answers to the same command lines, the version, a file saved into the Wine user's
// Documents with the opener's exact arguments, and the start-up error when no WebView2 Runtime
// is installed (there is none under Wine), shown in a message box.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { creerPrefixe, SURCHARGES_DLL, type PrefixeWine } from './outils/wine';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const produit = JSON.parse(readFileSync(join(RACINE, 'application/produit.json'), 'utf8')) as {
  nom: string;
  version: string;
  nomPaquet: string;
};
const LINUX = join(RACINE, 'build');
const WINDOWS = join(RACINE, 'build-windows');

let wine: PrefixeWine;

beforeAll(async () => {
  wine = await creerPrefixe('korvex-hote');
});

afterAll(async () => {
  await wine?.fermer();
});

const ligne = (commande: string, args?: Record<string, unknown>) =>
  JSON.stringify(args === undefined ? { commande } : { commande, arguments: args });

// Lines whose answers hold no path and no state of the machine: both hosts answer them alike.
const LIGNES_COMMUNES = [
  ligne('etat_serveur_wifi'),
  ligne('maj_snapshot_wifi', { snapshotJson: JSON.stringify({ app_nom: 'KORVEX Siphonix', tables: { stock: [] } }) }),
  ligne('maj_snapshot_wifi', { snapshotJson: '{"app_nom":' }),
  ligne('tirer_mutations_wifi'),
  ligne('revoquer_session_wifi', { token: 'inconnu' }),
  ligne('etat_serveur_wifi'),
  ligne('ouvrir_url_externe', { url: 'https://wa.me/242060000000?text=Bonjour%20Awa' }),
  ligne('ouvrir_url_externe', { url: 'HTTPS://wa.me/242' }),
  ligne('ouvrir_url_externe', { url: 'http://wa.me/242' }),
  ligne('enregistrer_fichier_local', {
    dossierApp: 'KORVEX Siphonix',
    nomFichier: 'liste.csv',
    contenuBase64: 'QU_D',
    ouvrirApres: false,
  }),
  ligne('enregistrer_fichier_local', { dossierApp: 'KORVEX', nomFichier: 'a.pdf' }),
  ligne('demarrer_serveur_wifi', { port: 70_000, snapshotJson: '{}' }),
  ligne('demarrer_serveur_wifi', { port: 'quarante', snapshotJson: '{}' }),
  ligne('commande_inconnue'),
  '{"commande":',
  JSON.stringify({ arguments: {} }),
];

function harnaisLinux(lignes: string[], env: Record<string, string> = {}): string[] {
  const sortie = execFileSync(join(LINUX, 'korvex-commandes'), [], {
    input: lignes.join('\n') + '\n',
    encoding: 'utf8',
    env: { PATH: process.env.PATH ?? '/usr/bin:/bin', ...env },
  });
  return sortie.trimEnd().split('\n');
}

async function harnaisWindows(lignes: string[], env: Record<string, string> = {}): Promise<string[]> {
  const resultat = await wine.lancer(join(WINDOWS, 'korvex-commandes.exe'), [], {
    entree: lignes.join('\n') + '\n',
    env,
  });
  expect(resultat.code, resultat.stderr).toBe(0);
  return resultat.stdout.replace(/\r\n/g, '\n').trimEnd().split('\n');
}

describe('the command harness on both systems', () => {
  test('answers the same command lines alike', async () => {
    const linux = harnaisLinux(LIGNES_COMMUNES);
    const windows = await harnaisWindows(LIGNES_COMMUNES);
    expect(linux).toHaveLength(LIGNES_COMMUNES.length);
    expect(windows.map((texte) => JSON.parse(texte))).toEqual(linux.map((texte) => JSON.parse(texte)));
  });

  test("saves into the Wine user's Documents and gives the opener cmd's exact arguments", async () => {
    const journal = join(wine.maison, 'ouvertures.txt');
    const reponses = await harnaisWindows(
      [
        ligne('enregistrer_fichier_local', {
          dossierApp: produit.nom,
          nomFichier: 'Reçu Séné.pdf',
          contenuBase64: Buffer.from('%PDF-1.4 reçu').toString('base64'),
          ouvrirApres: true,
        }),
      ],
      { KORVEX_JOURNAL_OUVERTURES: wine.cheminWindows(journal) },
    );
    const reponse = JSON.parse(reponses[0]) as { ok: boolean; resultat: string };
    expect(reponse.ok).toBe(true);
    const profil = await wine.variable('USERPROFILE');
    // Accents are cleaned out of saved names, one "_" each, on every system.
    const attendu = `${profil}\\Documents\\${produit.nom}\\Re_u S_n_.pdf`;
    expect(reponse.resultat).toBe(attendu);
    const fichier = join(wine.maison, 'Documents', produit.nom, 'Re_u S_n_.pdf');
    expect(readFileSync(fichier, 'utf8')).toBe('%PDF-1.4 reçu');
    expect(readdirSync(join(wine.maison, 'Documents', produit.nom))).toEqual(['Re_u S_n_.pdf']);
    expect(readFileSync(journal, 'utf8')).toBe(JSON.stringify(['cmd', '/C', 'start', '', attendu]) + '\n');
  });
});

describe('the category of the network the phones join', () => {
  const reponse = (lignes: string[]) => JSON.parse(lignes[0]) as unknown;

  test('Linux has none; Windows reads it from its network list', async () => {
    expect(reponse(harnaisLinux([ligne('categorie_reseau')]))).toEqual({ ok: true, resultat: 'inconnue' });
    // Wine 8 lists every adapter, the loopback one included, as a connected public network.
    expect(reponse(await harnaisWindows([ligne('categorie_reseau')]))).toEqual({ ok: true, resultat: 'publique' });
  });

  test('without the network list, Windows answers inconnue and goes on', async () => {
    const lignes = [ligne('categorie_reseau'), ligne('etat_serveur_wifi')];
    const reponses = await harnaisWindows(lignes, { WINEDLLOVERRIDES: `${SURCHARGES_DLL};netprofm=d` });
    expect(reponses.map((texte) => JSON.parse(texte) as { ok: boolean })).toEqual([
      { ok: true, resultat: 'inconnue' },
      expect.objectContaining({ ok: true }),
    ]);
  });
});

describe('the window program', () => {
  test('--version prints the version as on Linux', async () => {
    const linux = execFileSync(join(LINUX, produit.nomPaquet), ['--version'], { encoding: 'utf8' });
    const windows = await wine.lancer(join(WINDOWS, `${produit.nomPaquet}.exe`), ['--version']);
    expect(windows.code).toBe(0);
    expect(windows.stdout.replace(/\r\n/g, '\n')).toBe(linux);
    expect(linux).toBe(`${produit.nom} ${produit.version}\n`);
  });

  test('without a WebView2 Runtime, says so in a message box and ends non-zero', async () => {
    expect(process.env.DISPLAY, 'the suite runs under Xvfb').toBeTruthy();
    expect(existsSync(join(WINDOWS, 'WebView2Loader.dll'))).toBe(true);
    const execution = wine.lancer(join(WINDOWS, `${produit.nomPaquet}.exe`), [], { delaiMs: 90_000 });
    // The message box is the program's only window: found by its title, closed with Enter.
    let fenetre = '';
    const limite = Date.now() + 60_000;
    while (fenetre === '' && Date.now() < limite) {
      const recherche = spawnSync('xdotool', ['search', '--name', `^${produit.nom}$`], { encoding: 'utf8' });
      fenetre = recherche.stdout.trim().split('\n')[0] ?? '';
      if (fenetre === '') await new Promise((suite) => setTimeout(suite, 200));
    }
    expect(fenetre, 'no message box appeared').not.toBe('');
    spawnSync('xdotool', ['key', '--window', fenetre, 'Return']);
    const resultat = await execution;
    expect(resultat.code).not.toBe(0);
    expect(resultat.code).not.toBeNull();
    expect(resultat.stderr).toContain("Erreur au démarrage de l'application KORVEX : ");
    expect(resultat.stderr).toContain('Microsoft Edge WebView2 Runtime');
  });
});
