// Debian's Chromium driven by playwright-core, with a fresh profile for every test.
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { mkdtemp, rm, mkdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { demarrerServeur, type ServeurStatique } from './serveur';

export const CHROMIUM = '/usr/bin/chromium';

// Every name but the loopback ones fails at once: the flags below do not stop all of
// Chromium's own calls home, and a test talks to 127.0.0.1 only. A test mapping a name of its
// own to 127.0.0.1 puts its rule first (the last such flag on the command line wins).
export const reglesResolution = (...regles: string[]): string =>
  `--host-resolver-rules=${[...regles, 'MAP * ~NOTFOUND', 'EXCLUDE 127.0.0.1', 'EXCLUDE localhost'].join(', ')}`;

export const DRAPEAUX_CHROMIUM = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  reglesResolution(),
];

export const TAILLE_BUREAU = { width: 1280, height: 800 };
export const TAILLE_TELEPHONE = { width: 390, height: 844 };

export const DOSSIER_CAPTURES = fileURLToPath(new URL('../../tests/navigateur/captures', import.meta.url));

export interface Session {
  readonly serveur: ServeurStatique;
  readonly contexte: BrowserContext;
  /** The first tab, already at the application's address. */
  readonly page: Page;
  /** A new tab on the application: same profile, empty session storage, as after a restart. */
  nouvelOnglet(): Promise<Page>;
  fermer(): Promise<void>;
}

export interface OptionsSession {
  taille?: { width: number; height: number };
  /** A phone: touch events and a coarse pointer. */
  tactile?: boolean;
}

/** What every test session's Chromium is: Debian's, headless, at a shop's size, language and time zone. */
export const reglagesPage = (options: OptionsSession) => ({
  executablePath: CHROMIUM,
  headless: true,
  viewport: options.taille ?? TAILLE_BUREAU,
  hasTouch: options.tactile ?? false,
  isMobile: false,
  locale: 'fr-FR',
  timezoneId: 'Africa/Brazzaville',
});

/** Serves dist/, starts Chromium on a fresh profile and opens the application. */
export async function ouvrirApplication(options: OptionsSession = {}): Promise<Session> {
  const serveur = await demarrerServeur();
  const profil = await mkdtemp(join(tmpdir(), 'korvex-chromium-'));
  let contexte: BrowserContext | undefined;
  try {
    contexte = await chromium.launchPersistentContext(profil, {
      args: DRAPEAUX_CHROMIUM,
      ...reglagesPage(options),
    });
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.goto(serveur.url);
    const ctx = contexte;
    return {
      serveur,
      contexte: ctx,
      page,
      async nouvelOnglet() {
        const onglet = await ctx.newPage();
        await onglet.goto(serveur.url);
        return onglet;
      },
      async fermer() {
        await ctx.close();
        await serveur.fermer();
        await rm(profil, { recursive: true, force: true });
      },
    };
  } catch (erreur) {
    await contexte?.close();
    await serveur.fermer();
    await rm(profil, { recursive: true, force: true });
    throw erreur;
  }
}

/** Saves a screenshot under tests/navigateur/captures/ (not committed) for a look by eye. */
export async function capturer(page: Page, nom: string): Promise<string> {
  await mkdir(DOSSIER_CAPTURES, { recursive: true });
  const chemin = join(DOSSIER_CAPTURES, `${nom}.png`);
  await page.screenshot({ path: chemin, fullPage: false, animations: 'disabled' });
  return chemin;
}
