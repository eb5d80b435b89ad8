// Two devices: the real desktop window is the principal and runs the sharing server; Chromium
// sized as a phone joins from the invitation link, works, goes offline, meets conflicts and is
// revoked. The phone opens the link under a host name that Chromium maps to 127.0.0.1: the page
// is then not a secure context (no crypto.subtle, no randomUUID), as on a shop's Wi-Fi, while
// every packet stays on loopback.
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { CHROMIUM, DRAPEAUX_CHROMIUM, reglesResolution, TAILLE_TELEPHONE } from '../../pilotage/navigateur/navigateur';
import { champ, enregistrer, ouvrirModule, parId, remplirChamp } from '../../pilotage/navigateur/actions';
import {
  fenetrePrincipale,
  parTestId as css,
  type FicheStockee,
  type StorePrincipal,
} from '../../pilotage/fenetre/fenetre-principale';
import { attendre, ouvrirSession, profilTemporaire, type Profil, type Session } from '../../pilotage/fenetre/pilote';

const NOM_LOCAL = 'atelier-korvex.test';
const TABLE = 'clients_plomberie';
const COLLABORATEUR = { nom: 'Awa Mbemba', identifiant: 'awa.mbemba', mdp: 'depart1', pin: '135790' };
const NOUVEAUX = { mdp: 'chantier-42', pin: '864200' };
/** How long a phone's change may take to reach the principal here. The 3-second goal is measured
 * by bench/deux-appareils; a busy machine must not turn this test red. */
const VISIBLE_MS = 15_000;

let profil: Profil;
let principal: Session;
let navigateur: Browser;
let telephone: Page;

// --- The principal ---------------------------------------------------------------------------

let fenetre: ReturnType<typeof fenetrePrincipale>;

/** Polls the principal's store until the condition holds, at most `delaiMs`. */
function surPrincipal<T>(
  quoi: string,
  condition: (store: StorePrincipal) => T | undefined,
  delaiMs = VISIBLE_MS,
): Promise<T> {
  return attendre(`sur le principal : ${quoi}`, async () => condition(await fenetre.lireStore(TABLE)), delaiMs);
}

const parNom = (fiches: FicheStockee[], nom: string) => fiches.find((f) => f.nom_complet === nom);

const saisie = (cle: string) => `input[data-testid="champ-${cle}"], [data-testid="champ-${cle}"] input`;

/** The value an input of the principal's page holds now. */
function valeurSurPrincipal(selecteur: string): Promise<string | null> {
  return principal.script<string | null>('return document.querySelector(args[0])?.value ?? null;', selecteur);
}

/** Waits until the principal's module 4 screen, whichever view it shows, passes the test. */
async function ecranPrincipal(quoi: string, accepte: (texte: string) => boolean): Promise<string> {
  let vu = '';
  try {
    return await attendre(`sur le principal : ${quoi}`, async () => {
      // The text of the document: a list cell the driver deems hidden still holds its value.
      vu = await principal.script<string>(
        'return document.querySelector(args[0])?.textContent ?? "";',
        '[data-testid="module-module4"]',
      );
      return accepte(vu) ? vu : undefined;
    });
  } catch (erreur) {
    // What the screen showed last says whether it was not there or did not follow.
    throw new Error(`${String(erreur)} — écran vu : ${JSON.stringify(vu.slice(0, 400))}`);
  }
}

/** The principal opens its own form on a record of module 4 shown in its list. */
async function ouvrirFormulaireSurPrincipal(nom: string): Promise<void> {
  await fenetre.cliquer(
    `//*[@data-testid="liste-module4"]//tr[contains(., "${nom}")]//button[@aria-label="Modifier"]`,
    'xpath',
  );
  // The form is the one of that record, whatever the list did meanwhile.
  await attendre(`formulaire de ${nom}`, async () =>
    (await valeurSurPrincipal(saisie('nom_complet'))) === nom ? true : undefined,
  );
}

/**
 * Types into a field of the principal's open form until the field holds the text. The driver's
 * clear-then-type does not always leave the whole text in the field (seen about once in ten
 * runs): saving then would save the record unchanged.
 */
async function saisirSurPrincipal(cle: string, texte: string): Promise<void> {
  for (let essai = 1; ; essai++) {
    await fenetre.saisir(saisie(cle), texte);
    try {
      await attendre(
        `${cle} saisi`,
        async () => ((await valeurSurPrincipal(saisie(cle))) === texte ? true : undefined),
        2_000,
      );
      return;
    } catch (erreur) {
      if (essai === 3) throw erreur;
    }
  }
}

/** The principal edits a record of module 4 in its own form. */
async function modifierSurPrincipal(nom: string, numero: string): Promise<void> {
  await fenetre.cliquer(css('nav-module4'));
  await ouvrirFormulaireSurPrincipal(nom);
  await saisirSurPrincipal('telephone', numero);
  await fenetre.cliquer(css('bouton-enregistrer'));
  await surPrincipal(`${nom} modifiée sur le principal`, (s) =>
    parNom(s.fiches, nom)?.telephone === numero ? true : undefined,
  );
}

// --- The phone, through playwright-core ------------------------------------------------------

async function stockageTelephone(cle: string): Promise<unknown> {
  return telephone.evaluate((c) => JSON.parse(localStorage.getItem(c) ?? 'null') as unknown, cle);
}

/** The record as the server holds it, read with the phone's own session. */
function ficheSurServeur(id: string): Promise<{ telephone?: string; version_enregistrement?: number } | undefined> {
  return telephone.evaluate(
    async ([table, cible]) => {
      const jeton = sessionStorage.getItem('korvex-wifi-secondary-token');
      const r = await fetch('/api/wifi/snapshot', { headers: { Authorization: `Bearer ${jeton}` }, cache: 'no-store' });
      const corps = (await r.json()) as {
        tables?: Record<string, Array<{ id: string; telephone?: string; version_enregistrement?: number }>>;
      };
      return corps.tables?.[table]?.find((f) => f.id === cible);
    },
    [TABLE, id],
  );
}

async function telephoneSurServeur(id: string): Promise<unknown> {
  return (await ficheSurServeur(id))?.telephone;
}

async function modifierSurTelephone(id: string, numero: string): Promise<void> {
  await ouvrirModificationSurTelephone(id);
  await remplirChamp(telephone, 'telephone', numero);
  await enregistrer(telephone);
}

async function creerSurTelephone(nom: string, numero: string): Promise<void> {
  await parId(telephone, 'ajouter-module4').click();
  await remplirChamp(telephone, 'nom_complet', nom);
  await remplirChamp(telephone, 'telephone', numero);
  await remplirChamp(telephone, 'quartier_adresse', 'Moungali');
  await enregistrer(telephone);
  await parId(telephone, 'liste-module4').getByText(nom).waitFor();
}

async function ouvrirModificationSurTelephone(id: string): Promise<void> {
  await parId(telephone, `btn-actions-ligne-${id}`).click();
  await parId(telephone, `modifier-ligne-${id}`).click();
  await champ(telephone, 'telephone').waitFor();
}

beforeAll(async () => {
  profil = profilTemporaire();
  principal = await ouvrirSession(profil.env);
  fenetre = fenetrePrincipale(principal);
  navigateur = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Direct connections only: the mapped name must reach this machine's loopback, never a proxy.
    args: [...DRAPEAUX_CHROMIUM, reglesResolution(`MAP ${NOM_LOCAL} 127.0.0.1`), '--no-proxy-server'],
  });
});

afterAll(async () => {
  await navigateur?.close();
  await principal?.fermer();
  profil?.supprimer();
});

describe('deux appareils sur le partage Wi-Fi local', () => {
  test('le téléphone rejoint, travaille, passe hors ligne, arbitre ses conflits et se fait révoquer', async () => {
    // The owner sets up the principal, creates a collaborator, then switches sharing on.
    await fenetre.creerProprietaire('patron', '246810');
    await fenetre.cliquer(css('nav-equipe'));
    const code = await fenetre.creerCollaborateur({ ...COLLABORATEUR, role: 'gestionnaire' });
    await fenetre.basculerPartage(true);
    const serveur = await fenetre.etatServeur();
    expect(serveur.actif).toBe(true);
    const lien = await fenetre.lienInvitation(serveur.url_base);
    expect(lien.origin).toBe(serveur.url_base);
    expect(lien.pathname + lien.search).toBe(`/rejoindre-equipe?invite=${code}`);

    // The phone opens the link under the shop's host name: not a secure context.
    lien.hostname = NOM_LOCAL;
    const contexte = await navigateur.newContext({
      viewport: TAILLE_TELEPHONE,
      hasTouch: true,
      locale: 'fr-FR',
      timezoneId: 'Africa/Brazzaville',
    });
    telephone = await contexte.newPage();
    await telephone.goto(lien.href);
    expect(await telephone.evaluate(() => [isSecureContext, typeof crypto.subtle, typeof crypto.randomUUID])).toEqual([
      false,
      'undefined',
      'undefined',
    ]);

    // Join with the code, then personalise on first access.
    await expect.poll(() => parId(telephone, 'wifi-input-code').inputValue()).toBe(code);
    await parId(telephone, 'btn-verifier-invitation-wifi').click();
    await parId(telephone, 'bloc-personnalisation-premier-acces').waitFor();
    await parId(telephone, 'wifi-login-mdp').fill(COLLABORATEUR.mdp);
    await parId(telephone, 'wifi-login-pin').fill(COLLABORATEUR.pin);
    await parId(telephone, 'wifi-new-mdp').fill(NOUVEAUX.mdp);
    await parId(telephone, 'wifi-new-mdp-confirm').fill(NOUVEAUX.mdp);
    await parId(telephone, 'wifi-new-pin').fill(NOUVEAUX.pin);
    await parId(telephone, 'wifi-new-pin-confirm').fill(NOUVEAUX.pin);
    await parId(telephone, 'btn-connexion-collaborateur-wifi').click();
    await expect
      .poll(() => parId(telephone, 'statut-wifi-secondaire').innerText(), { timeout: 30_000 })
      .toBe('Connecté au Wi-Fi équipe');
    await expect.poll(() => parId(telephone, 'kpi-mode-collaborateur').innerText()).toContain('Wi-Fi synchronisé');

    // Create, edit, delete: each on the principal within 3 s, journalled under the collaborator,
    // and each shown at once in the list the principal has open.
    await fenetre.cliquer(css('nav-module4'));
    await ouvrirModule(telephone, 'module4');
    await creerSurTelephone('Client Téléphone', '+242 06 100 00 01');
    const cree = await surPrincipal('fiche créée', (s) => {
      const f = parNom(s.fiches, 'Client Téléphone');
      return f && s.journal.some((l) => l.action === 'CREATION' && l.cible === `${TABLE}:${f.id}`) ? f : undefined;
    });
    const lignes = (store: StorePrincipal, id: string) => store.journal.filter((l) => l.cible === `${TABLE}:${id}`);
    expect(lignes(await fenetre.lireStore(TABLE), cree.id).map((l) => [l.action, l.utilisateur])).toEqual([
      ['CREATION', COLLABORATEUR.identifiant],
    ]);

    await ecranPrincipal('fiche créée dans la liste', (t) => t.includes('Client Téléphone'));

    await modifierSurTelephone(cree.id, '+242 06 100 00 02');
    await surPrincipal('fiche modifiée', (s) =>
      s.fiches.find((f) => f.id === cree.id)?.telephone === '+242 06 100 00 02' &&
      lignes(s, cree.id).some((l) => l.action === 'MODIFICATION' && l.utilisateur === COLLABORATEUR.identifiant)
        ? true
        : undefined,
    );
    await ecranPrincipal('fiche modifiée dans la liste', (t) => t.includes('+242 06 100 00 02'));

    // A form open on the principal while the phone changes its record: the typed text stays, the
    // form says so, and its save becomes a conflict instead of overwriting the phone's change.
    await ouvrirFormulaireSurPrincipal('Client Téléphone');
    await saisirSurPrincipal('quartier_adresse', 'Poto-Poto (patron)');
    await modifierSurTelephone(cree.id, '+242 06 100 00 03');
    const avis = await fenetre.attendreTexte(css('avis-fiche-modifiee-ailleurs'), (t) =>
      t.includes(COLLABORATEUR.identifiant),
    );
    expect(avis).toContain('Votre saisie est gardée');
    expect(await valeurSurPrincipal(saisie('quartier_adresse'))).toBe('Poto-Poto (patron)');
    expect(await valeurSurPrincipal(saisie('telephone'))).toBe('+242 06 100 00 02');
    await fenetre.cliquer(css('bouton-enregistrer'));
    await fenetre.attendreTexte(
      css('modal-conflits-sync'),
      (t) =>
        t.includes('Conflit de synchronisation (1 restant)') &&
        t.includes('Poto-Poto (patron)') &&
        t.includes('+242 06 100 00 03'),
    );
    expect((await fenetre.lireStore(TABLE)).fiches.find((f) => f.id === cree.id)?.telephone).toBe('+242 06 100 00 03');
    await fenetre.cliquer(css('conflit-prendre-distant'));
    await surPrincipal('version du téléphone prise', (s) => {
      const f = s.fiches.find((x) => x.id === cree.id);
      return f?.telephone === '+242 06 100 00 03' &&
        f.quartier_adresse === 'Moungali' &&
        lignes(s, cree.id).some((l) => l.action === 'CONFLIT_RESOLU_DISTANT' && l.utilisateur === 'patron')
        ? true
        : undefined;
    });
    expect(await fenetre.texteSiPresent(css('modal-conflits-sync'))).toBe('');
    // The phone deletes the record once the server holds the version decided here.
    await expect
      .poll(async () => (await ficheSurServeur(cree.id))?.version_enregistrement, { timeout: 10_000 })
      .toBe(4);

    await parId(telephone, `btn-actions-ligne-${cree.id}`).click();
    await telephone.getByRole('button', { name: 'Supprimer', exact: true }).click();
    await parId(telephone, 'confirmer-suppression').click();
    await surPrincipal('fiche supprimée', (s) =>
      !s.fiches.some((f) => f.id === cree.id) &&
      s.journal.some(
        (l) => l.action === 'SUPPRESSION_GROUPEE' && l.cible === TABLE && l.utilisateur === COLLABORATEUR.identifiant,
      )
        ? true
        : undefined,
    );
    await ecranPrincipal('fiche supprimée de la liste', (t) => !t.includes('Client Téléphone'));

    // The server stops while the phone makes three changes: they wait in its queue.
    await fenetre.cliquer(css('nav-equipe'));
    await fenetre.basculerPartage(false);
    const horsLigne = ['Client Hors Ligne 1', 'Client Hors Ligne 2', 'Client Hors Ligne 3'];
    for (const [i, nom] of horsLigne.entries()) await creerSurTelephone(nom, `+242 06 200 00 0${i + 1}`);
    await expect
      .poll(() => parId(telephone, 'statut-wifi-secondaire').innerText())
      .toBe('Hors ligne (brouillons locaux actifs)');
    expect((await parId(telephone, 'compteur-brouillons-wifi').innerText()).trim()).toBe('· 3 opération(s) en attente');
    expect(((await stockageTelephone('korvex-wifi-offline-queue')) as unknown[]).length).toBe(3);

    // Back on: every queued change arrives once.
    await fenetre.basculerPartage(true);
    expect((await fenetre.etatServeur()).port).toBe(serveur.port);
    const arrivees = await surPrincipal(
      'les trois changements en attente',
      (s) => {
        const fiches = horsLigne.map((nom) => parNom(s.fiches, nom));
        return fiches.every((f) => f !== undefined) ? (fiches as FicheStockee[]) : undefined;
      },
      // The phone's next 4-second tick sends the queue, the principal's next 2-second cycle takes it.
      4_000 + VISIBLE_MS,
    );
    await expect.poll(() => parId(telephone, 'statut-wifi-secondaire').innerText()).toBe('Connecté au Wi-Fi équipe');
    await expect.poll(() => parId(telephone, 'compteur-brouillons-wifi').count()).toBe(0);
    expect(await stockageTelephone('korvex-wifi-offline-queue')).toEqual([]);
    const store = await fenetre.lireStore(TABLE);
    for (const nom of horsLigne) expect(store.fiches.filter((f) => f.nom_complet === nom)).toHaveLength(1);
    for (const f of arrivees) {
      expect(lignes(store, f.id).map((l) => [l.action, l.utilisateur])).toEqual([
        ['CREATION', COLLABORATEUR.identifiant],
      ]);
    }

    // A conflict: the principal edits the record the phone is editing. Keeping the phone's
    // version sends it to the principal.
    const conflit = async (fiche: FicheStockee, numeroTelephone: string, numeroPrincipal: string) => {
      await expect
        .poll(() =>
          parId(telephone, 'liste-module4')
            .getByText(fiche.nom_complet ?? '')
            .count(),
        )
        .toBe(1);
      await ouvrirModificationSurTelephone(fiche.id);
      await modifierSurPrincipal(fiche.nom_complet ?? '', numeroPrincipal);
      // The principal's next cycle publishes its version: wait until the server holds it.
      await expect.poll(() => telephoneSurServeur(fiche.id), { timeout: 10_000 }).toBe(numeroPrincipal);
      await remplirChamp(telephone, 'telephone', numeroTelephone);
      await enregistrer(telephone);
      const dialogue = parId(telephone, 'modal-conflits-sync');
      await dialogue.waitFor();
      expect(await dialogue.getByText('Conflit Wi-Fi (HTTP 409)').count()).toBe(1);
      expect(((await stockageTelephone('korvex-wifi-conflits-en-attente')) as unknown[]).length).toBe(1);
      return dialogue;
    };

    const [premiere, deuxieme] = arrivees;
    let dialogue = await conflit(premiere, '+242 06 300 00 01', '+242 05 900 00 01');
    await parId(telephone, 'conflit-garder-local').click();
    await dialogue.waitFor({ state: 'detached' });
    await surPrincipal('version du téléphone gardée', (s) =>
      s.fiches.find((f) => f.id === premiere.id)?.telephone === '+242 06 300 00 01' ? true : undefined,
    );
    expect(lignes(await fenetre.lireStore(TABLE), premiere.id).map((l) => [l.action, l.utilisateur])).toEqual([
      ['CREATION', COLLABORATEUR.identifiant],
      ['MODIFICATION', 'patron'],
      ['MODIFICATION', COLLABORATEUR.identifiant],
    ]);
    expect(await stockageTelephone('korvex-wifi-conflits-en-attente')).toEqual([]);

    // Taking the principal's version sends nothing: the phone shows the principal's record.
    dialogue = await conflit(deuxieme, '+242 06 300 00 02', '+242 05 900 00 02');
    await parId(telephone, 'conflit-prendre-distant').click();
    await dialogue.waitFor({ state: 'detached' });
    // The phone reads the shared data again after the choice; a form opened before that read
    // landed holds the old copy, so it is closed and opened again until it shows the new one.
    await expect
      .poll(async () => {
        await ouvrirModificationSurTelephone(deuxieme.id);
        const valeur = await champ(telephone, 'telephone').inputValue();
        if (valeur !== '+242 05 900 00 02') await telephone.keyboard.press('Escape');
        return valeur;
      })
      .toBe('+242 05 900 00 02');
    expect(await stockageTelephone('korvex-wifi-conflits-en-attente')).toEqual([]);
    expect(await stockageTelephone('korvex-wifi-offline-queue')).toEqual([]);
    const apres = await fenetre.lireStore(TABLE);
    expect(apres.fiches.find((f) => f.id === deuxieme.id)?.telephone).toBe('+242 05 900 00 02');
    expect(lignes(apres, deuxieme.id).map((l) => l.utilisateur)).toEqual([COLLABORATEUR.identifiant, 'patron']);

    // Revoking the device sends the phone back to the join screen with the server's message.
    await fenetre.cliquer(css('nav-equipe'));
    await fenetre.cliquer(`//button[normalize-space()="Révoquer cet appareil"]`, 'xpath');
    await fenetre.attendreTexte(css('message-equipe'), (t) => t.includes('déconnecté et révoqué immédiatement'));
    await expect
      .poll(() => parId(telephone, 'erreur-rejoindre').innerText(), { timeout: 10_000 })
      .toContain('Session révoquée par le Propriétaire.');
    expect(await parId(telephone, 'ecran-rejoindre-equipe').count()).toBe(1);
    expect(await fenetre.texte(css('badge-serveur-wifi'))).toMatch(/^Actif · /);
  });
});
