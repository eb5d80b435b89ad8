// The documents' test page built, served from 127.0.0.1 and opened in Debian's Chromium with its
// bench hooks ready, for the documents benchmarks.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { construireHarnais, servirHarnais } from '../../pilotage/pages/documents/serveur-harnais';
import { CHROMIUM, DRAPEAUX_CHROMIUM, TAILLE_BUREAU } from '../../pilotage/navigateur/navigateur';

export interface PageDocuments {
  page: Page;
  contexte: BrowserContext;
  fermer(): Promise<void>;
}

/** `lisible`: the page built without minifying, so a profile names our functions. */
export async function ouvrirPageDocuments(lisible = false): Promise<PageDocuments> {
  await construireHarnais(lisible);
  const serveur = await servirHarnais();
  const profil = await mkdtemp(join(tmpdir(), 'korvex-banc-documents-'));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    args: DRAPEAUX_CHROMIUM,
    headless: true,
    viewport: TAILLE_BUREAU,
  });
  const fermer = async () => {
    await contexte.close();
    await serveur.fermer();
    await rm(profil, { recursive: true, force: true });
  };
  try {
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.goto(`${serveur.url}index.html`);
    await page.waitForFunction(() => '__banc' in window);
    return { page, contexte, fermer };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}
