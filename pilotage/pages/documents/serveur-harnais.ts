// Builds the documents' test page and serves it from 127.0.0.1, like dist/ for the application.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { DOSSIER_HARNAIS } from './dossier';
import { TYPES_CONTENU } from '../../navigateur/serveur';

const DOSSIER = DOSSIER_HARNAIS;

export interface ServeurHarnais {
  url: string;
  /** Paths asked for, in order: shows which assets a page loaded. */
  demandes: string[];
  fermer(): Promise<void>;
}

/** `lisible`: names kept (no minifying), for a profile that names our functions. */
export async function construireHarnais(lisible = false): Promise<void> {
  await build({
    configFile: fileURLToPath(new URL('./vite.config.ts', import.meta.url)),
    ...(lisible ? { build: { minify: false } } : {}),
  });
}

export async function servirHarnais(): Promise<ServeurHarnais> {
  const demandes: string[] = [];
  const serveur = createServer((requete, reponse) => {
    const chemin = decodeURIComponent((requete.url ?? '/').split('?')[0]);
    demandes.push(chemin);
    const complet = normalize(join(DOSSIER, chemin.replace(/^\/+/, '') || 'index.html'));
    if (!complet.startsWith(DOSSIER + sep)) {
      reponse.writeHead(403).end();
      return;
    }
    readFile(complet).then(
      (corps) =>
        reponse
          .writeHead(200, { 'Content-Type': TYPES_CONTENU[extname(complet)] ?? 'application/octet-stream' })
          .end(corps),
      () => reponse.writeHead(404).end(),
    );
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  if (adresse === null || typeof adresse === 'string') throw new Error('adresse inconnue');
  return {
    url: `http://127.0.0.1:${adresse.port}/`,
    demandes,
    fermer: () =>
      new Promise<void>((ok) => {
        serveur.closeAllConnections();
        serveur.close(() => ok());
      }),
  };
}
