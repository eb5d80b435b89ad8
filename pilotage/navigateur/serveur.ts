// A small static server of dist/ on 127.0.0.1, on a free port, for the browser tests.
import { createServer, type Server } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const DOSSIER_DIST = fileURLToPath(new URL('../../dist', import.meta.url));

/** Content types by file extension, for every loopback server of the tests and benches. */
export const TYPES_CONTENU: Readonly<Record<string, string>> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
};

export interface ServeurStatique {
  /** Base address, ending with "/". */
  readonly url: string;
  fermer(): Promise<void>;
}

async function repondre(chemin: string): Promise<{ statut: number; type: string; corps: Buffer }> {
  const relatif = decodeURIComponent(chemin.split('?')[0]).replace(/^\/+/, '') || 'index.html';
  const complet = normalize(join(DOSSIER_DIST, relatif));
  if (!complet.startsWith(DOSSIER_DIST + sep)) return { statut: 403, type: 'text/plain', corps: Buffer.from('refusé') };
  try {
    const info = await stat(complet);
    const fichier = info.isDirectory() ? join(complet, 'index.html') : complet;
    const corps = await readFile(fichier);
    return {
      statut: 200,
      type: TYPES_CONTENU[extname(fichier)] ?? 'application/octet-stream',
      corps,
    };
  } catch {
    return {
      statut: 404,
      type: 'text/plain',
      corps: Buffer.from('introuvable'),
    };
  }
}

export async function demarrerServeur(): Promise<ServeurStatique> {
  try {
    await stat(join(DOSSIER_DIST, 'index.html'));
  } catch {
    throw new Error(`dist/index.html absent : construire l'application d'abord (npm run build).`);
  }
  const serveur: Server = createServer((requete, reponse) => {
    repondre(requete.url ?? '/').then(
      ({ statut, type, corps }) => {
        reponse.writeHead(statut, {
          'Content-Type': type,
          'Cache-Control': 'no-store',
        });
        reponse.end(corps);
      },
      () => {
        reponse.writeHead(500);
        reponse.end();
      },
    );
  });
  await new Promise<void>((resoudre, rejeter) => {
    serveur.once('error', rejeter);
    serveur.listen(0, '127.0.0.1', () => resoudre());
  });
  const adresse = serveur.address();
  if (adresse === null || typeof adresse === 'string') throw new Error('adresse du serveur inconnue');
  return {
    url: `http://127.0.0.1:${adresse.port}/`,
    fermer: () =>
      new Promise<void>((resoudre) => {
        serveur.closeAllConnections();
        serveur.close(() => resoudre());
      }),
  };
}
