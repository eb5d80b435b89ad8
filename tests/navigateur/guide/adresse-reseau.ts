// The application opened at a shop-network address, as the phones reach the principal device,
// while every connection stays on this machine's loopback: Chromium sends all its requests to a
// relay on 127.0.0.1, which serves that one address from the static server of dist/ and refuses
// anything else (Chromium's own calls home included, which its switches do not all stop).
import { createServer, request, type Server } from 'node:http';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { DRAPEAUX_CHROMIUM, reglagesPage, type OptionsSession } from '../../../pilotage/navigateur/navigateur';
import { demarrerServeur, type ServeurStatique } from '../../../pilotage/navigateur/serveur';

/** The form of the sharing server's `url_base`: "http://" + the device's network address + ":" + port. */
export const ADRESSE_RESEAU = 'http://192.168.1.20:47820';

export interface SessionReseau {
  readonly page: Page;
  fermer(): Promise<void>;
}

function demarrerRelais(statique: ServeurStatique): Promise<{ serveur: Server; port: number }> {
  const serveur = createServer((requete, reponse) => {
    // A proxy receives the absolute address; only the shop's address is answered.
    const adresse = new URL(requete.url ?? '/', ADRESSE_RESEAU);
    if (adresse.origin !== ADRESSE_RESEAU || requete.method !== 'GET') {
      reponse.writeHead(403);
      reponse.end();
      return;
    }
    const amont = request(new URL(adresse.pathname + adresse.search, statique.url), (r) => {
      reponse.writeHead(r.statusCode ?? 502, r.headers);
      r.pipe(reponse);
    });
    amont.on('error', () => {
      reponse.writeHead(502);
      reponse.end();
    });
    amont.end();
  });
  // No tunnels: nothing leaves through the relay.
  serveur.on('connect', (_requete, socket) => socket.destroy());
  return new Promise((resoudre, rejeter) => {
    serveur.once('error', rejeter);
    serveur.listen(0, '127.0.0.1', () => {
      const a = serveur.address();
      resoudre({ serveur, port: typeof a === 'object' && a ? a.port : 0 });
    });
  });
}

/** A fresh profile, the application loaded at ADRESSE_RESEAU. */
export async function ouvrirSurLeReseau(options: OptionsSession = {}): Promise<SessionReseau> {
  const statique = await demarrerServeur();
  const relais = await demarrerRelais(statique);
  const profil = await mkdtemp(join(tmpdir(), 'korvex-chromium-'));
  let contexte: BrowserContext | undefined;
  const fermer = async () => {
    await contexte?.close();
    relais.serveur.closeAllConnections();
    await new Promise<void>((resoudre) => relais.serveur.close(() => resoudre()));
    await statique.fermer();
    await rm(profil, { recursive: true, force: true });
  };
  try {
    contexte = await chromium.launchPersistentContext(profil, {
      args: [
        ...DRAPEAUX_CHROMIUM,
        `--proxy-server=http://127.0.0.1:${relais.port}`,
        // The principal's own page is a secure context in the host's window; this one must be too.
        `--unsafely-treat-insecure-origin-as-secure=${ADRESSE_RESEAU}`,
      ],
      ...reglagesPage(options),
    });
    const page = contexte.pages()[0] ?? (await contexte.newPage());
    await page.goto(`${ADRESSE_RESEAU}/`);
    return { page, fermer };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}
