// The real desktop window under Xvfb: what the user sees, what the page gets from the host.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { fileURLToPath } from 'node:url';
import { join, relative } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import {
  attendre,
  DIST,
  ecrireEtatPartage,
  ouvrirSession,
  profilTemporaire,
  vivant,
  type Profil,
  type Session,
} from '../../pilotage/fenetre/pilote';

const CAPTURES = fileURLToPath(new URL('./captures', import.meta.url));

let profil: Profil;
let session: Session;

/** What the fake desktop opener received, one JSON argument list per line. */
let journalOuvertures: string;

beforeAll(async () => {
  profil = profilTemporaire();
  // A desktop opener that only writes down what it was given.
  const bin = join(profil.dossier, 'bin');
  journalOuvertures = join(profil.dossier, 'ouvertures.txt');
  mkdirSync(bin);
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$*" >> '${journalOuvertures}'\n`, { mode: 0o755 });
  profil.env.PATH = `${bin}:${profil.env.PATH ?? '/usr/bin:/bin'}`;
  session = await ouvrirSession(profil.env);
});

afterAll(async () => {
  await session?.fermer();
  profil?.supprimer();
});

function fichiersDist(dossier = DIST): string[] {
  return readdirSync(dossier, { withFileTypes: true }).flatMap((entree) => {
    const chemin = join(dossier, entree.name);
    return entree.isDirectory() ? fichiersDist(chemin) : ['/' + relative(DIST, chemin)];
  });
}

/** The host's visible top-level X window and its properties, read with xprop. */
function fenetreX(pid: number): { id: string; titre: string; icone?: { largeur: number; hauteur: number } } {
  const racine = execFileSync('xwininfo', ['-root', '-children'], { encoding: 'utf8' });
  for (const id of racine.match(/^\s+(0x[0-9a-f]+)/gm) ?? []) {
    // The icon's first two numbers are its width and height.
    const proprietes = execFileSync(
      'xprop',
      [
        '-id',
        id.trim(),
        '-len',
        '16',
        '-f',
        '_NET_WM_ICON',
        '32c',
        ' = $0, $1',
        '_NET_WM_PID',
        '_NET_WM_NAME',
        '_NET_WM_ICON',
      ],
      { encoding: 'utf8' },
    );
    const xwininfo = execFileSync('xwininfo', ['-id', id.trim()], { encoding: 'utf8' });
    if (!proprietes.includes(`_NET_WM_PID(CARDINAL) = ${pid}`) || !xwininfo.includes('IsViewable')) continue;
    const titre = /_NET_WM_NAME\(UTF8_STRING\) = "(.*)"/.exec(proprietes)?.[1] ?? '';
    const icone = /_NET_WM_ICON\(CARDINAL\) = (\d+), (\d+)/.exec(proprietes);
    return {
      id: id.trim(),
      titre,
      icone: icone ? { largeur: Number(icone[1]), hauteur: Number(icone[2]) } : undefined,
    };
  }
  throw new Error(`Aucune fenêtre visible pour le processus ${pid}`);
}

describe('la fenêtre', () => {
  test('porte les titres et l’icône de l’application', async () => {
    expect(await session.commande('GET', '/title')).toBe('KORVEX Siphonix — Application hors ligne KORVEX');
    const fenetre = fenetreX(session.pidHote);
    expect(fenetre.titre).toBe('KORVEX Siphonix');
    // The window icon is the application icon (width and height from its PNG head).
    const png = readFileSync(join(DIST, 'icon-256.png'));
    expect(fenetre.icone).toEqual({ largeur: png.readUInt32BE(16), hauteur: png.readUInt32BE(20) });

    // A capture of the window after a fresh frame, to look at when something goes wrong.
    await session.script('await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));');
    mkdirSync(CAPTURES, { recursive: true });
    execFileSync('import', ['-window', fenetre.id, join(CAPTURES, 'fenetre.png')]);
  });

  test('s’ouvre à 1200 × 800 et ne descend pas sous 360 × 560', async () => {
    expect(await session.script('return [innerWidth, innerHeight]')).toEqual([1200, 800]);
    await session.commande('POST', '/window/rect', { width: 200, height: 200 });
    expect(await session.script('return [innerWidth, innerHeight]')).toEqual([360, 560]);
    await session.commande('POST', '/window/rect', { width: 1500, height: 900 });
    expect(await session.script('return [innerWidth, innerHeight]')).toEqual([1500, 900]);
    await session.commande('POST', '/window/rect', { width: 1200, height: 800 });
  });

  test('sert chaque fichier de l’interface décompressé, avec son type et la politique sur les pages', async () => {
    const chemins = fichiersDist();
    const servis = await session.script<
      { chemin: string; statut: number; type: string; politique: string | null; empreinte: string }[]
    >(
      `const hex = (b) => [...new Uint8Array(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
       return Promise.all(arguments[0].map(async (chemin) => {
         const r = await fetch(chemin);
         const empreinte = hex(await crypto.subtle.digest('SHA-256', await r.arrayBuffer()));
         return { chemin, statut: r.status, type: r.headers.get('content-type'), politique: r.headers.get('content-security-policy'), empreinte };
       }));`,
      chemins,
    );
    const types: Record<string, string> = {
      html: 'text/html; charset=utf-8',
      js: 'text/javascript; charset=utf-8',
      css: 'text/css; charset=utf-8',
      svg: 'image/svg+xml',
      png: 'image/png',
    };
    for (const servi of servis) {
      const attendu = createHash('sha256')
        .update(readFileSync(join(DIST, servi.chemin)))
        .digest('hex');
      const extension = servi.chemin.split('.').pop() as string;
      expect(servi, servi.chemin).toMatchObject({ statut: 200, empreinte: attendu });
      if (types[extension]) expect(servi.type, servi.chemin).toBe(types[extension]);
      expect(servi.politique !== null, servi.chemin).toBe(extension === 'html');
    }
    // The page's own module script and icon are among them.
    const references = await session.script<string[]>(
      `return [document.querySelector('script[type=module]').src, document.querySelector('link[rel=icon]').href]
         .map((a) => new URL(a).pathname);`,
    );
    expect(chemins).toEqual(expect.arrayContaining(references));
  });

  test('répond 404 à un fichier absent, sans faire échouer fetch', async () => {
    expect(
      await session.script(
        `return Promise.all(['/assets/absent.js', '/icones/absent.svg', '/absent'].map(async (c) => (await fetch(c)).status));`,
      ),
    ).toEqual([404, 404, 404]);
  });
});

describe('le pont vers l’hôte', () => {
  test('est un objet figé sous ses deux noms, que la page ne peut remplacer', async () => {
    expect(
      await session.script(`
        try { window.korvexHote = null; } catch {}
        try { window.korvexHote.invoke = null; } catch {}
        return [typeof window.korvexHote.invoke, window.korvexHote === window.__korvexHoteInterne, Object.isFrozen(window.korvexHote)];`),
    ).toEqual(['function', true, true]);
  });

  test('enregistre un fichier dans le profil de l’utilisateur et en rend le chemin', async () => {
    const chemin = await session.script(`return window.korvexHote.invoke('enregistrer_fichier_local', arguments[0]);`, {
      dossierApp: 'KORVEX Siphonix',
      nomFichier: 'essai pont.txt',
      contenuBase64: 'QUJD',
      ouvrirApres: false,
    });
    const attendu = join(profil.dossier, 'Documents', 'KORVEX Siphonix', 'essai pont.txt');
    expect(chemin).toBe(attendu);
    expect(readFileSync(attendu, 'utf8')).toBe('ABC');
  });

  test.each([
    [
      'une commande inconnue',
      `window.korvexHote.invoke('commande_inconnue', {})`,
      'Commande inconnue : commande_inconnue',
    ],
    [
      'un nom qui n’est pas un texte',
      `window.__korvexHoteInterne.invoke(42, {})`,
      'Appel invalide : nom de commande manquant',
    ],
    [
      'un nom fait d’un demi-caractère',
      `window.korvexHote.invoke('\\ud800', {})`,
      'Appel invalide : message JSON illisible',
    ],
    ['des arguments que JSON ne sait pas porter', `window.korvexHote.invoke('etat_serveur_wifi', { n: 1n })`, /BigInt/],
    [
      'un message posté hors du pont',
      `window.webkit.messageHandlers.korvexHote.postMessage({ nom: 'etat_serveur_wifi' })`,
      'Appel invalide : nom de commande manquant',
    ],
    [
      'un message trop volumineux',
      `window.korvexHote.invoke('etat_serveur_wifi', { x: 'x'.repeat(128 * 1024 * 1024) })`,
      'Appel refusé : message trop volumineux',
    ],
  ])('rejette %s avec son texte d’erreur', async (_cas, appel, texte) => {
    const issue = await session.script<{ rejete: boolean; erreur: boolean; message: string }>(
      `try { await ${appel}; return { rejete: false }; }
       catch (e) { return { rejete: true, erreur: e instanceof Error, message: String(e.message) }; }`,
    );
    expect(issue).toMatchObject({ rejete: true, erreur: true });
    if (typeof texte === 'string') expect(issue.message).toBe(texte);
    else expect(issue.message).toMatch(texte);
    // The host still answers afterwards.
    expect(await session.script(`return typeof (await window.korvexHote.invoke('etat_serveur_wifi', {}));`)).toBe(
      'string',
    );
  });
});

describe('une page étrangère dans la fenêtre', () => {
  const appelEtranger = (nomFichier: string) =>
    JSON.stringify({
      nom: 'enregistrer_fichier_local',
      arguments: { dossierApp: 'KORVEX Siphonix', nomFichier, contenuBase64: 'QUJD', ouvrirApres: false },
    });
  let serveur: ReturnType<typeof createServer>;
  let port: number;

  beforeAll(async () => {
    // "/" is a plain page; "/partante" posts to the host's channel without pause once asked to.
    serveur = createServer((requete, reponse) => {
      reponse.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      if (requete.url === '/partante') {
        reponse.end(`<!doctype html><title>Partante</title><script>
          const appel = ${JSON.stringify(appelEtranger('pendant-navigation.txt'))};
          // Leaves for the address, then keeps the page busy posting: the new page's engine
          // starts meanwhile, and the window names the application already.
          window.partir = (adresse) => {
            location.href = adresse;
            const fin = Date.now() + 1500;
            for (let t = Date.now(); t < fin; t = Date.now()) {
              window.webkit.messageHandlers.korvexHote.postMessage(appel).catch(() => {});
              while (Date.now() === t) {}
            }
          };
        </script>`);
      } else {
        reponse.end('<!doctype html><title>Ailleurs</title><p>Ailleurs</p>');
      }
    });
    await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
    port = (serveur.address() as AddressInfo).port;
  });

  afterAll(() => {
    serveur.closeAllConnections();
    serveur.close();
  });

  test('qui part vers l’application n’atteint pas les commandes pendant la navigation', async () => {
    const page = (await session.commande<string>('GET', '/url')) as string;
    await session.commande('POST', '/url', { url: `http://127.0.0.1:${port}/partante` });
    // Posts keep coming from the leaving page while the window already names the application.
    await session.script(`setTimeout(() => window.partir(arguments[0]), 0);`, page);
    await attendre('l’application rechargée', async () =>
      (await session.script<string>('return typeof window.korvexHote?.invoke').catch(() => undefined)) === 'function'
        ? true
        : undefined,
    );
    expect(await session.commande('GET', '/url')).toBe(page);
    expect(existsSync(join(profil.dossier, 'Documents', 'KORVEX Siphonix', 'pendant-navigation.txt'))).toBe(false);
  });

  test('n’a ni l’objet du pont ni l’accès aux commandes', async () => {
    const page = (await session.commande<string>('GET', '/url')) as string;
    try {
      await session.commande('POST', '/url', { url: `http://127.0.0.1:${port}/` });
      const issue = await session.script<[string, string]>(
        `const message = await window.webkit.messageHandlers.korvexHote.postMessage(arguments[0]).then(() => '', (e) => e.message);
         return [typeof window.korvexHote + typeof window.__korvexHoteInterne, message];`,
        appelEtranger('etranger.txt'),
      );
      expect(issue).toEqual(['undefinedundefined', "Appel refusé : page étrangère à l'application"]);
      expect(existsSync(join(profil.dossier, 'Documents', 'KORVEX Siphonix', 'etranger.txt'))).toBe(false);
    } finally {
      await session.commande('POST', '/url', { url: page });
    }
    expect(await session.script('return typeof window.korvexHote.invoke')).toBe('function');
  });
});

describe('une demande de nouvelle fenêtre', () => {
  /** Asks for a new window the way the application's link fallback does, and reads what the host told the page. */
  const demander = (url: string) =>
    session.script<{ ok: boolean; url: string; message?: string }>(
      `const issue = new Promise((ok) => addEventListener('korvex-ouverture-externe', (e) => ok(e.detail), { once: true }));
       window.open(arguments[0], '_blank', 'noopener,noreferrer');
       return issue;`,
      url,
    );

  test('passe une adresse permise à l’ouvreur du bureau, sans seconde fenêtre', async () => {
    const url = 'https://wa.me/242060000000?text=Bonjour%20%C3%A0%20vous';
    expect(await demander(url)).toEqual({ ok: true, url });
    // The fake opener's shell creates the file before it writes the line: wait for the whole line.
    const journal = await attendre('l’ouvreur du bureau appelé', () => {
      const texte = existsSync(journalOuvertures) ? readFileSync(journalOuvertures, 'utf8') : '';
      return texte.endsWith('\n') ? texte : undefined;
    });
    expect(journal).toBe(`${url}\n`);
    expect(await session.commande<string[]>('GET', '/window/handles')).toHaveLength(1);
  });

  test('refuse une autre adresse et le dit à la page', async () => {
    const url = 'https://ailleurs.example/';
    expect(await demander(url)).toEqual({
      ok: false,
      url,
      message:
        "Ouverture refusée : seule l'ouverture volontaire de WhatsApp ou des pages officielles KORVEX est autorisée.",
    });
  });
});

describe('le moteur de la page', () => {
  test('garde IndexedDB et l’état du partage dans le même dossier de données', async () => {
    const lu = await session.script(`
      const base = await new Promise((ok, ko) => {
        const r = indexedDB.open('korvex-essai-fenetre', 1);
        r.onupgradeneeded = () => r.result.createObjectStore('fiches');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      await new Promise((ok, ko) => {
        const t = base.transaction('fiches', 'readwrite');
        t.objectStore('fiches').put({ nom: 'Chantier Bacongo' }, 'f1');
        t.oncomplete = ok;
        t.onerror = () => ko(t.error);
      });
      return new Promise((ok, ko) => {
        const r = base.transaction('fiches').objectStore('fiches').get('f1');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });`);
    expect(lu).toEqual({ nom: 'Chantier Bacongo' });
    const donnees = join(profil.env.XDG_DATA_HOME as string, 'com.korvex.siphonix');
    const bases = readdirSync(donnees, { recursive: true, encoding: 'utf8' }).filter((f) =>
      f.endsWith('IndexedDB.sqlite3'),
    );
    expect(bases.length).toBeGreaterThan(0);
    await ecrireEtatPartage(session);
    await attendre('le fichier d’état du partage', () =>
      existsSync(join(profil.env.XDG_DATA_HOME as string, 'KORVEX', 'com.korvex.siphonix', 'wifi_state.json'))
        ? true
        : undefined,
    );
  });

  test('offre Web Crypto : SHA-256, valeurs aléatoires, UUID v4', async () => {
    const crypto = await session.script<[string, number, string]>(`
      const b = await crypto.subtle.digest('SHA-256', new TextEncoder().encode('abc'));
      const hasard = crypto.getRandomValues(new Uint8Array(32));
      return [[...new Uint8Array(b)].map((x) => x.toString(16).padStart(2, '0')).join(''),
              new Set(hasard).size, crypto.randomUUID()];`);
    expect(crypto[0]).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
    expect(crypto[1]).toBeGreaterThan(8);
    expect(crypto[2]).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  test('garde sessionStorage et localStorage après un rechargement, pont compris', async () => {
    await session.script(
      `sessionStorage.setItem('korvex-session-uid', 'u-42'); localStorage.setItem('korvex-theme', 'sombre');`,
    );
    await session.commande('POST', '/refresh', {});
    expect(
      await session.script(
        `return [sessionStorage.getItem('korvex-session-uid'), localStorage.getItem('korvex-theme'), typeof window.korvexHote.invoke];`,
      ),
    ).toEqual(['u-42', 'sombre', 'function']);
  });
});

describe('la fermeture', () => {
  test('fermer la fenêtre termine le processus', async () => {
    const pid = session.pidHote;
    await session.commande('DELETE', '/window');
    await attendre('fin de l’hôte après fermeture', () => (vivant(pid) ? undefined : true), 10_000);
  });

  test('au redémarrage, les données sont là mais plus la session du navigateur', async () => {
    await session.fermer();
    session = await ouvrirSession(profil.env);
    expect(
      await session.script(`
        const base = await new Promise((ok, ko) => {
          const r = indexedDB.open('korvex-essai-fenetre');
          r.onsuccess = () => ok(r.result);
          r.onerror = () => ko(r.error);
        });
        const fiche = await new Promise((ok, ko) => {
          const r = base.transaction('fiches').objectStore('fiches').get('f1');
          r.onsuccess = () => ok(r.result);
          r.onerror = () => ko(r.error);
        });
        return [fiche, localStorage.getItem('korvex-theme'), sessionStorage.getItem('korvex-session-uid')];`),
    ).toEqual([{ nom: 'Chantier Bacongo' }, 'sombre', null]);
  });
});
