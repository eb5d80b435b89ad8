// The real korvex-siphonix.exe under Wine with the web view's test double as its
// WebView2Loader.dll (tests/windows/doublure-webview2/): the double records every call the
// window makes into a journal and plays the scenario each test writes (steps listed in its
// scenario.hpp). One prefix for the whole file; each run has its own folder.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { creerPrefixe, type Execution, type PrefixeWine } from './outils/wine';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const WINDOWS = join(RACINE, 'build-windows');
const DIST = join(RACINE, 'dist');
const produit = JSON.parse(readFileSync(join(RACINE, 'application/produit.json'), 'utf8')) as {
  nom: string;
  version: string;
  nomPaquet: string;
  origineInterface: string;
};
const ORIGINE = `https://${produit.origineInterface}`;
const PAGE = `${ORIGINE}/index.html`;
// The host's notices (src/main/fenetre.cpp), as the notice bar shows them, with its close mark.
const AVIS_RELANCE = "L'affichage s'est interrompu : l'interface a été rechargée.   ✕";
const AVIS_ARRET = `L'affichage s'est de nouveau interrompu. Fermez puis rouvrez ${produit.nom}.   ✕`;

type Ligne = Record<string, unknown>;
interface Lancement {
  execution: Execution;
  journal: Ligne[];
  dossier: string;
}

let wine: PrefixeWine;
let programme = '';
let travail = '';

beforeAll(async () => {
  wine = await creerPrefixe('korvex-doublure');
  // The program beside the double, as the installer puts it beside the real loader.
  const dossier = join(wine.driveC, 'Programme');
  mkdirSync(dossier);
  programme = join(dossier, `${produit.nomPaquet}.exe`);
  copyFileSync(join(WINDOWS, `${produit.nomPaquet}.exe`), programme);
  copyFileSync(join(WINDOWS, 'doublure-webview2.dll'), join(dossier, 'WebView2Loader.dll'));
  // The working folder holds a DLL the program must never pick up from there.
  travail = join(wine.driveC, 'Travail');
  mkdirSync(travail);
  copyFileSync(join(WINDOWS, 'korvex-sonde-dll.dll'), join(travail, 'korvex-sonde-dll.dll'));
});

afterAll(async () => {
  await wine?.fermer();
});

async function lancer(etapes: string[], env: Record<string, string> = {}): Promise<Lancement> {
  const dossier = mkdtempSync(join(wine.racine, 'lancement-'));
  writeFileSync(join(dossier, 'scenario.txt'), etapes.join('\r\n') + '\r\n');
  const execution = await wine.lancer(programme, [], {
    env: { KORVEX_DOUBLURE: wine.cheminWindows(dossier), ...env },
    dossier: travail,
    delaiMs: 90_000,
  });
  const journal = readFileSync(join(dossier, 'journal.jsonl'), 'utf8')
    .split('\n')
    .filter((ligne) => ligne !== '')
    .map((ligne) => JSON.parse(ligne) as Ligne);
  return { execution, journal, dossier };
}

const appels = (journal: Ligne[], appel: string) => journal.filter((ligne) => ligne.appel === appel);
const rang = (journal: Ligne[], trouver: (ligne: Ligne) => boolean) => {
  const indice = journal.findIndex(trouver);
  expect(indice, 'absent du journal').toBeGreaterThanOrEqual(0);
  return indice;
};
const rangAppel = (journal: Ligne[], appel: string) => rang(journal, (ligne) => ligne.appel === appel);
const rangEtape = (journal: Ligne[], etape: string, depuis = 0) =>
  journal.findIndex((ligne, indice) => indice >= depuis && ligne.etape === etape);

// Ended by the user closing the window: code 0, no start-up error, and every object the double
// handed out (and every handler of the window it held) released.
function finNormale({ execution, journal }: Lancement): void {
  expect(execution.code, execution.stderr).toBe(0);
  expect(execution.stderr).not.toContain('Erreur au démarrage');
  expect(journal.filter((ligne) => 'nonJouee' in ligne || 'erreur' in ligne)).toEqual([]);
  expect(journal.at(-1)).toEqual({ fin: true, vivants: {}, tachesEnAttente: 0 });
}

interface Fenetres {
  enfants: { texte: string; visible: boolean; police: unknown }[];
  policeMessages: unknown;
}

// The notice bar as the double saw it at each "fenetres" step: its text when shown, and its
// font against the system's message font at the window's resolution.
function avis(journal: Ligne[]) {
  return (journal.filter((ligne) => ligne.evenement === 'fenetres') as unknown as Fenetres[]).map((fenetres) => {
    expect(fenetres.enfants).toHaveLength(1);
    const [barre] = fenetres.enfants;
    return { texte: barre.visible ? barre.texte : null, police: barre.police, attendue: fenetres.policeMessages };
  });
}

describe('start-up and serving', () => {
  const page = readFileSync(join(DIST, 'index.html'));
  const script = /\.\/assets\/([^"]+\.js)/.exec(page.toString('utf8'))![1];
  const style = /\.\/assets\/([^"]+\.css)/.exec(page.toString('utf8'))![1];
  const RESSOURCES: [chemin: string, contexte: number, type: string][] = [
    [`/assets/${script}`, 3, 'text/javascript'],
    [`/assets/${style}`, 2, 'text/css'],
    ['/icones/accueil.svg', 1, 'image/svg+xml'],
    ['/favicon.svg', 1, 'image/svg+xml'],
    ['/icon-256.png', 1, 'image/png'],
  ];
  let lancement: Lancement;

  beforeAll(async () => {
    lancement = await lancer([
      'attendre-navigation',
      ...RESSOURCES.map(([chemin, contexte]) => `requete ${ORIGINE}${chemin} ${contexte}`),
      `requete ${ORIGINE}/assets/absent.js 3`,
      'deplacer',
      'fenetres',
      'fermer',
    ]);
  });

  test('the filter and the bridge script are in place, the script confirmed, before the first page loads', () => {
    const { journal } = lancement;
    finNormale(lancement);
    const navigation = rangAppel(journal, 'Navigate');
    expect(appels(journal, 'Navigate')).toEqual([{ objet: 'vue', appel: 'Navigate', uri: PAGE }]);
    expect(appels(journal, 'AddWebResourceRequestedFilter')).toEqual([
      { objet: 'vue', appel: 'AddWebResourceRequestedFilter', filtre: `${ORIGINE}/*`, contexte: 0 },
    ]);
    expect(rangAppel(journal, 'AddWebResourceRequestedFilter')).toBeLessThan(navigation);
    expect(rangAppel(journal, 'add_WebResourceRequested')).toBeLessThan(navigation);
    expect(rangAppel(journal, 'add_WebMessageReceived')).toBeLessThan(navigation);
    const [pont] = appels(journal, 'AddScriptToExecuteOnDocumentCreated');
    expect(pont.gestionnaire).toBe(true);
    expect(pont.script).toContain('window.chrome.webview');
    expect(pont.script).toContain('"korvexHote","__korvexHoteInterne"');
    expect(rang(journal, (ligne) => ligne.evenement === 'script enregistre')).toBeLessThan(navigation);
  });

  test('the page comes back with the embedded bytes, its type and the page policy', () => {
    const { journal, dossier } = lancement;
    const reponse = journal.find((ligne) => ligne.evenement === 'reponse' && ligne.uri === PAGE)!;
    expect(reponse).toMatchObject({ statut: 200, raison: 'OK' });
    const entetes = String(reponse.entetes).split('\r\n');
    expect(entetes[0]).toBe('Content-Type: text/html; charset=utf-8');
    expect(entetes[1]).toMatch(
      /^Content-Security-Policy: default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self' /,
    );
    expect(readFileSync(join(dossier, String(reponse.corps))).equals(page), 'the bytes of index.html').toBe(true);
  });

  test.each(RESSOURCES)('%s comes back with its bytes and type', (chemin, _contexte, type) => {
    const { journal, dossier } = lancement;
    const reponse = journal.find((ligne) => ligne.evenement === 'reponse' && ligne.uri === `${ORIGINE}${chemin}`)!;
    expect(reponse).toMatchObject({ statut: 200 });
    expect(String(reponse.entetes).split('\r\n')[0].split(';')[0]).toBe(`Content-Type: ${type}`);
    const corps = readFileSync(join(dossier, String(reponse.corps)));
    expect(corps.equals(readFileSync(join(DIST, chemin))), 'the bytes of the file').toBe(true);
  });

  test('a file the interface does not hold is 404', () => {
    const reponse = lancement.journal.find(
      (ligne) => ligne.evenement === 'reponse' && ligne.uri === `${ORIGINE}/assets/absent.js`,
    );
    expect(reponse).toMatchObject({ statut: 404, raison: 'Not Found' });
  });

  test("a browser's keys and menus are off, the developer tools too", () => {
    const reglages = lancement.journal.filter((ligne) => ligne.objet === 'reglages');
    const valeurs = Object.fromEntries(reglages.map((ligne) => [ligne.appel, ligne.valeur]));
    expect(valeurs).toMatchObject({
      put_AreBrowserAcceleratorKeysEnabled: false,
      put_AreDefaultContextMenusEnabled: false,
      put_AreDevToolsEnabled: false,
      put_AreHostObjectsAllowed: false,
      put_IsSwipeNavigationEnabled: false,
    });
  });

  test('the view is told when the window moves', () => {
    const { journal } = lancement;
    const deplacement = rangEtape(journal, 'deplacer');
    const suivants = journal.slice(deplacement, rangEtape(journal, 'fenetres'));
    expect(suivants.some((ligne) => ligne.appel === 'NotifyParentWindowPositionChanged')).toBe(true);
  });

  test("the notice bar, hidden, has the system's message font at the window's resolution", () => {
    const [barre] = avis(lancement.journal);
    expect(barre.texte).toBeNull();
    expect(barre.attendue).not.toBeNull();
    expect(barre.police).toEqual(barre.attendue);
  });
});

describe('what the program is started with', () => {
  test('the engine variables are cleared, and DLLs are never taken from the working folder', async () => {
    const lancement = await lancer(['attendre-navigation', 'fermer'], {
      WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS: '--remote-debugging-port=9222',
      WEBVIEW2_USER_DATA_FOLDER: 'C:\\Autre',
      WEBVIEW2_BROWSER_EXECUTABLE_FOLDER: 'C:\\Moteur',
      WEBVIEW2_RELEASE_CHANNEL_PREFERENCE: '1',
    });
    finNormale(lancement);
    const [creation] = appels(lancement.journal, 'CreateCoreWebView2EnvironmentWithOptions');
    expect(creation.variables).toEqual({
      WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS: null,
      WEBVIEW2_USER_DATA_FOLDER: null,
      WEBVIEW2_BROWSER_EXECUTABLE_FOLDER: null,
      WEBVIEW2_RELEASE_CHANNEL_PREFERENCE: null,
    });
    expect(creation.dossierNavigateur).toBeNull();
    expect(creation.sondeDllChargee).toBe(false);
  });

  test('a Runtime without the newer settings still shows the page', async () => {
    const lancement = await lancer(['option reglages 1', 'attendre-navigation', 'fermer']);
    finNormale(lancement);
    const reglages = lancement.journal.filter((ligne) => ligne.objet === 'reglages').map((ligne) => ligne.appel);
    expect(reglages).toContain('put_AreDefaultContextMenusEnabled');
    expect(reglages).not.toContain('put_AreBrowserAcceleratorKeysEnabled');
    expect(appels(lancement.journal, 'Navigate')).toHaveLength(1);
  });

  test("the manifest's version is the product's", () => {
    const exe = readFileSync(join(WINDOWS, `${produit.nomPaquet}.exe`), 'latin1');
    expect(exe).toContain(`name="korvex.siphonix" version="${produit.version}.0"`);
  });
});

describe('the bridge', () => {
  const appel = (numero: number, nom: string, args: Record<string, unknown> = {}) =>
    JSON.stringify({ korvexAppel: numero, appel: { nom, arguments: args } });
  // Each command with arguments whose answer holds nothing of the machine, as the harness
  // answers the same lines.
  const COMMANDES: [nom: string, args: Record<string, unknown>][] = [
    ['etat_serveur_wifi', {}],
    ['maj_snapshot_wifi', { snapshotJson: JSON.stringify({ app_nom: produit.nom, tables: { stock: [] } }) }],
    ['tirer_mutations_wifi', {}],
    ['revoquer_session_wifi', { token: 'inconnu' }],
    ['arreter_serveur_wifi', {}],
    ['ouvrir_url_externe', { url: 'http://wa.me/242' }],
    ['demarrer_serveur_wifi', { port: 70_000, snapshotJson: '{}' }],
    ['commande_inconnue', {}],
  ];
  const ETRANGERE = 'https://exemple.org/';
  let lancement: Lancement;

  beforeAll(async () => {
    lancement = await lancer([
      'attendre-navigation',
      ...COMMANDES.map(([nom, args], i) => `message ${PAGE} ${appel(i + 1, nom, args)}`),
      `message ${PAGE} ${appel(20, 'enregistrer_fichier_local', {
        dossierApp: produit.nom,
        nomFichier: 'note.txt',
        contenuBase64: Buffer.from('bonjour').toString('base64'),
        ouvrirApres: false,
      })}`,
      `message ${ETRANGERE} ${appel(30, 'etat_serveur_wifi')}`,
      'nouvelle-fenetre http://wa.me/242',
      'fermer',
    ]);
  });

  const reponses = () =>
    appels(lancement.journal, 'PostWebMessageAsJson').map(
      (ligne) =>
        JSON.parse(String(ligne.json)) as { korvexAppel: number; ok: boolean; valeur?: unknown; erreur?: string },
    );

  test('each command posted as a web message gets its numbered reply, as the harness answers it', () => {
    finNormale(lancement);
    const harnais = execFileSync(join(RACINE, 'build', 'korvex-commandes'), [], {
      input: COMMANDES.map(([commande, args]) => JSON.stringify({ commande, arguments: args })).join('\n') + '\n',
      encoding: 'utf8',
      env: { PATH: process.env.PATH ?? '/usr/bin:/bin' },
    })
      .trimEnd()
      .split('\n')
      .map((texte) => JSON.parse(texte) as { ok: boolean; resultat?: unknown; erreur?: string });
    const attendues = harnais.map((reponse, i) =>
      reponse.ok
        ? { korvexAppel: i + 1, ok: true, valeur: reponse.resultat ?? null }
        : { korvexAppel: i + 1, ok: false, erreur: reponse.erreur },
    );
    expect(reponses().slice(0, COMMANDES.length)).toEqual(attendues);
    const enregistrement = reponses().find((reponse) => reponse.korvexAppel === 20)!;
    expect(enregistrement.ok).toBe(true);
    expect(String(enregistrement.valeur)).toMatch(/\\note\.txt$/);
  });

  test('a message from another origin gets the refusal', () => {
    expect(reponses().find((reponse) => reponse.korvexAppel === 30)).toEqual({
      korvexAppel: 30,
      ok: false,
      erreur: "Appel refusé : page étrangère à l'application",
    });
  });

  test("a new window goes to the desktop's opener and none is made", () => {
    const { journal } = lancement;
    expect(journal.find((ligne) => ligne.evenement === 'nouvelle fenetre')).toEqual({
      evenement: 'nouvelle fenetre',
      traitee: true,
      fenetreOuverte: false,
    });
    const debut = rangEtape(journal, 'nouvelle-fenetre http://wa.me/242');
    const [script] = journal.slice(debut).filter((ligne) => ligne.appel === 'ExecuteScript');
    const detail = /"korvex-ouverture-externe", \{ detail: (.*) \}\)\);$/.exec(String(script.script));
    expect(detail).not.toBeNull();
    // The opener's own refusal, as the command answers it.
    const refus = reponses().find((reponse) => reponse.korvexAppel === 6)!;
    expect(JSON.parse(detail![1])).toEqual({ ok: false, url: 'http://wa.me/242', message: refus.erreur });
  });
});

describe('when the engine fails', () => {
  const navigations = (journal: Ligne[]) => appels(journal, 'Navigate').length + appels(journal, 'Reload').length;

  test('a page that is only slow to answer is never reloaded', async () => {
    const lenteur = 'echec RENDER_PROCESS_UNRESPONSIVE';
    const lancement = await lancer(['attendre-navigation', lenteur, lenteur, lenteur, 'fenetres', 'fermer']);
    finNormale(lancement);
    expect(navigations(lancement.journal)).toBe(1);
    expect(avis(lancement.journal).map((barre) => barre.texte)).toEqual([null]);
  });

  test('a page engine that ended is reloaded once; ended again within the minute, the notice stays', async () => {
    const fin = 'echec RENDER_PROCESS_EXITED';
    const lancement = await lancer([
      'attendre-navigation',
      fin,
      'attendre-navigation',
      'fenetres',
      fin,
      'fenetres',
      'fermer',
    ]);
    finNormale(lancement);
    const { journal } = lancement;
    expect(appels(journal, 'Navigate')).toHaveLength(2);
    expect(rangEtape(journal, fin)).toBeLessThan(journal.findLastIndex((ligne) => ligne.appel === 'Navigate'));
    expect(avis(journal).map((barre) => barre.texte)).toEqual([AVIS_RELANCE, AVIS_ARRET]);
  });

  test('a browser process that ended makes the engine again, once', async () => {
    const fin = 'echec BROWSER_PROCESS_EXITED';
    const lancement = await lancer(['attendre-navigation', fin, 'attendre-navigation', fin, 'fenetres', 'fermer']);
    finNormale(lancement);
    const { journal } = lancement;
    expect(appels(journal, 'CreateCoreWebView2EnvironmentWithOptions')).toHaveLength(2);
    expect(appels(journal, 'CreateCoreWebView2Controller')).toHaveLength(2);
    expect(appels(journal, 'Navigate')).toHaveLength(2);
    // The dead view is let go before the new engine is asked for.
    const seconde = journal.findLastIndex((ligne) => ligne.appel === 'CreateCoreWebView2EnvironmentWithOptions');
    expect(rangAppel(journal, 'Close')).toBeLessThan(seconde);
    expect(avis(journal).map((barre) => barre.texte)).toEqual([AVIS_ARRET]);
  });

  test('the window closed while its view is made ends the program quietly', async () => {
    const lancement = await lancer(['option fermeture-pendant-controleur']);
    finNormale(lancement);
    expect(lancement.journal).toContainEqual({ evenement: 'controleur cree', resultat: 'E_ABORT' });
    expect(appels(lancement.journal, 'Navigate')).toEqual([]);
  });
});
