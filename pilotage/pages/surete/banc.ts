// Builds the safety page and serves it from 127.0.0.1 with Debian's Chromium on a fresh profile.
import { createServer, type Server } from 'node:http';
import { rmSync } from 'node:fs';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import react from '@vitejs/plugin-react';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_BUREAU } from '../../navigateur/navigateur';
import { TYPES_CONTENU } from '../../navigateur/serveur';

const ICI = fileURLToPath(new URL('.', import.meta.url));
const PUBLIC = fileURLToPath(new URL('../../../application/public', import.meta.url));

export interface Banc {
  readonly page: Page;
  readonly contexte: BrowserContext;
  readonly url: string;
  fermer(): Promise<void>;
}

function servir(dossier: string): Promise<Server> {
  const serveur = createServer(async (requete, reponse) => {
    const relatif = decodeURIComponent((requete.url ?? '/').split('?')[0]).replace(/^\/+/, '') || 'banc.html';
    const complet = normalize(join(dossier, relatif));
    if (!complet.startsWith(dossier + sep)) return void reponse.writeHead(403).end();
    try {
      if (!(await stat(complet)).isFile()) throw new Error('dossier');
      reponse.writeHead(200, { 'Content-Type': TYPES_CONTENU[extname(complet)] ?? 'application/octet-stream' });
      reponse.end(await readFile(complet));
    } catch {
      reponse.writeHead(404).end();
    }
  });
  return new Promise((resoudre) => serveur.listen(0, '127.0.0.1', () => resoudre(serveur)));
}

let construction: Promise<string> | undefined;

/** The page is built once per process; its folder goes when the process ends. */
function construire(): Promise<string> {
  construction ??= (async () => {
    const sortie = await mkdtemp(join(tmpdir(), 'korvex-surete-'));
    process.once('exit', () => rmSync(sortie, { recursive: true, force: true }));
    await build({
      root: ICI,
      base: './',
      publicDir: PUBLIC,
      configFile: false,
      logLevel: 'warn',
      plugins: [react()],
      build: {
        outDir: sortie,
        emptyOutDir: true,
        target: 'es2022',
        chunkSizeWarningLimit: 4096,
        rollupOptions: { input: join(ICI, 'banc.html') },
      },
    });
    return sortie;
  })();
  return construction;
}

/** Opens the page in a fresh Chromium profile; closing removes the profile. */
export async function ouvrirBanc(): Promise<Banc> {
  const sortie = await construire();
  const profil = await mkdtemp(join(tmpdir(), 'korvex-surete-profil-'));
  const serveur = await servir(sortie);
  const adresse = serveur.address();
  const url = `http://127.0.0.1:${typeof adresse === 'object' && adresse ? adresse.port : 0}/banc.html`;
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    args: DRAPEAUX_CHROMIUM,
    headless: true,
    viewport: TAILLE_BUREAU,
    locale: 'fr-FR',
    acceptDownloads: true,
  });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  await page.goto(url);
  await page.waitForSelector('body[data-pret="1"]');
  return {
    page,
    contexte,
    url,
    async fermer() {
      await contexte.close();
      await new Promise((r) => serveur.close(r));
      await rm(profil, { recursive: true, force: true });
    },
  };
}
