// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ecrireMeta, lireJournal, lireMeta, type BaseKorvex } from '../../engine/stockage';
import { ouvrirBaseEssai } from '../../engine/stockage/essai-base';
import { NOM_PONT_PUBLIC } from '../../host/pont';
import { lireCategorieReseau, type CategorieReseau } from '../../host/reseau';
import { statutServeurParDefaut, type SessionWifi, type StatutServeurWifi } from '../../host/serveur-wifi';
import { echec, succes, type Resultat } from '../../resultat';
import { imageQr } from '../../sharing/code-qr';
import { copierTexte, selectionnerTexte, type MoyensCopie } from '../../sharing/presse-papiers';
import { empreinteSecret } from '../empreinte';
import type { CompteEquipe } from './collaborateurs';
import type { OutilsInvitation, PartageEquipe } from './ecran-equipe';
import { EcranEquipe } from './EcranEquipe';
import { CLE_INVITATIONS, emettreInvitation, type Invitation } from './invitations';
import { TEXTES_ECRAN_EQUIPE } from './messages';

const ORIGINE = 'http://127.0.0.1:5173';
const URL_SERVEUR = 'http://192.168.1.24:47820';
const ACTIF: StatutServeurWifi = {
  ...statutServeurParDefaut(),
  actif: true,
  ip: '192.168.1.24',
  url_base: URL_SERVEUR,
};

const PROPRIETAIRE: CompteEquipe = {
  id: 'p1',
  identifiant: 'patron',
  nom_complet: 'Jean Malonga',
  role: 'proprietaire',
  sel_hex: '00'.repeat(16),
  pin_hash_hex: 'ab'.repeat(32),
  actif: true,
  cree_le: '2025-01-01T00:00:00.000Z',
};
const AWA: CompteEquipe = {
  ...PROPRIETAIRE,
  id: 'c1',
  identifiant: 'awa',
  nom_complet: 'Awa Mbemba',
  role: 'operateur',
  premier_acces: true,
  telephone_whatsapp: '+242 06 123 45 67',
  cree_le: '2025-02-01T00:00:00.000Z',
};

/** The principal's sharing as the screen sees it, with what it was asked. */
class PartageFactice implements PartageEquipe {
  courant: StatutServeurWifi;
  readonly ecouteurs = new Set<() => void>();
  readonly appels: string[] = [];
  refus: string | null = null;

  constructor(statut: StatutServeurWifi = statutServeurParDefaut()) {
    this.courant = statut;
  }
  statut() {
    return this.courant;
  }
  abonner(ecouteur: () => void) {
    this.ecouteurs.add(ecouteur);
    return () => void this.ecouteurs.delete(ecouteur);
  }
  changer(statut: StatutServeurWifi) {
    this.courant = statut;
    this.ecouteurs.forEach((f) => f());
  }
  async basculer(utilisateur: string): Promise<Resultat<StatutServeurWifi>> {
    this.appels.push(`basculer:${utilisateur}`);
    if (this.refus !== null) return echec(`Impossible de basculer le serveur Wi-Fi local : ${this.refus}`);
    this.changer(this.courant.actif ? statutServeurParDefaut() : ACTIF);
    return succes(this.courant, this.courant.actif ? `actif sur ${this.courant.url_base}` : 'arrêté');
  }
  async pousserMaintenant() {
    this.appels.push('pousser');
  }
  async apresRevocation() {
    this.appels.push('apresRevocation');
  }
}

let base: BaseKorvex;
let partage: PartageFactice;
let presse: { copies: string[]; refuse: boolean };
let invocations: Array<{ commande: string; args?: Record<string, unknown> }>;

const outils: OutilsInvitation = {
  imageQr,
  copierTexte: (texte, messageSucces) => {
    const moyens: MoyensCopie = {
      ecrire: async (t) => {
        if (presse.refuse) throw new Error('NotAllowedError');
        presse.copies.push(t);
      },
      copierParSelection: () => false,
    };
    return copierTexte(texte, messageSucces, moyens);
  },
  selectionnerTexte,
};

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  await base.comptes.put(PROPRIETAIRE);
  partage = new PartageFactice();
  presse = { copies: [], refuse: false };
  invocations = [];
  (globalThis as Record<string, unknown>)[NOM_PONT_PUBLIC] = {
    invoke: async (commande: string, args?: Record<string, unknown>) => {
      invocations.push({ commande, args });
      return JSON.stringify({ ok: true });
    },
  };
});
afterEach(() => {
  cleanup();
  delete (globalThis as Record<string, unknown>)[NOM_PONT_PUBLIC];
  globalThis.getSelection?.()?.removeAllRanges();
});

function monter(
  modifs: {
    paysCode?: string;
    paquetsSync?: (surMessage: (t: string) => void) => ReactNode;
    categorieReseau?: () => Promise<CategorieReseau>;
  } = {},
) {
  const proprietes = {
    base,
    utilisateur: 'patron',
    partage,
    outils,
    origine: ORIGINE,
    hacher: (secret: string, sel: string) => empreinteSecret(secret, sel, 1),
    ...modifs,
  };
  const rendu = render(<EcranEquipe {...proprietes} />);
  return { ...rendu, changer: (m: typeof modifs) => rendu.rerender(<EcranEquipe {...proprietes} {...m} />) };
}

const champ = (id: string) => screen.getByTestId(id) as HTMLInputElement;
const saisir = (id: string, valeur: string) => fireEvent.change(screen.getByTestId(id), { target: { value: valeur } });
const saisirLibelle = (libelle: string, valeur: string) =>
  fireEvent.change(screen.getByLabelText(libelle), { target: { value: valeur } });

async function message(texte: string) {
  await waitFor(() => expect(screen.getByTestId('message-equipe').querySelector('p')?.textContent).toBe(texte));
}

function remplir(
  f: { nom?: string; id?: string; mdp?: string; mdp2?: string; pin?: string; pin2?: string; role?: string } = {},
) {
  saisir('collab-nom', f.nom ?? '  Awa Mbemba ');
  saisir('collab-id', f.id ?? '  AWA.Mbemba ');
  saisir('collab-mdp', f.mdp ?? 'secret1');
  saisir('collab-mdp-confirmation', f.mdp2 ?? f.mdp ?? 'secret1');
  saisir('collab-pin', f.pin ?? '123456');
  saisir('collab-pin-confirmation', f.pin2 ?? f.pin ?? '123456');
  if (f.role) saisir('collab-role', f.role);
}

/** The fields of the person, cleared after a creation and kept after a refusal. */
const CHAMPS_PERSONNE = [
  'collab-nom',
  'collab-id',
  'collab-mdp',
  'collab-mdp-confirmation',
  'collab-pin',
  'collab-pin-confirmation',
];

/** The accounts table's row of an identifiant. */
function ligneCompte(identifiant: string): HTMLElement {
  const cellule = screen.getAllByRole('cell').find((c) => c.textContent === identifiant);
  if (!cellule) throw new Error(`aucune ligne ${identifiant}`);
  return cellule.closest('tr') as HTMLElement;
}

async function comptes(): Promise<CompteEquipe[]> {
  return (await base.comptes.toArray()) as CompteEquipe[];
}

async function invitationsStockees(): Promise<Invitation[]> {
  return (await lireMeta(base, CLE_INVITATIONS)) as Invitation[];
}

async function creerAwa(): Promise<Invitation> {
  remplir();
  fireEvent.click(screen.getByTestId('btn-creer-collab'));
  await waitFor(() => expect(screen.queryByTestId('bloc-invitation')).not.toBeNull());
  return (await invitationsStockees())[0];
}

describe('creating a collaborator', () => {
  it('stores the account trimmed and lower-cased, shows its invitation and clears the person fields', async () => {
    monter({ paysCode: 'SN' });
    expect(champ('collab-role').value).toBe('operateur');
    expect((screen.getByLabelText('N° WhatsApp') as HTMLInputElement).value).toBe('+221 ');
    remplir({ role: 'gestionnaire' });
    saisirLibelle('N° WhatsApp', '+221 77 000 11 22');
    saisirLibelle('Nom Wi-Fi', 'Atelier-5G');
    fireEvent.click(screen.getByTestId('btn-creer-collab'));

    const invitation = await waitFor(async () => {
      const liste = await invitationsStockees();
      expect(liste).toHaveLength(1);
      return liste[0];
    });
    await message(
      `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    );
    const stocke = (await comptes()).find((c) => c.identifiant === 'awa.mbemba');
    expect(stocke).toMatchObject({
      nom_complet: 'Awa Mbemba',
      role: 'gestionnaire',
      actif: true,
      premier_acces: true,
      telephone_whatsapp: '+221 77 000 11 22',
    });
    expect(invitation).toMatchObject({ collaborateur_id: stocke?.id, statut: 'active' });
    expect(partage.appels).toEqual(['pousser']);
    expect((await lireJournal(base)).map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['patron', 'AJOUT_COLLABORATEUR', 'awa.mbemba', 'gestionnaire'],
    ]);

    expect(CHAMPS_PERSONNE.map((id) => champ(id).value)).toEqual(['', '', '', '', '', '']);
    expect(champ('collab-role').value).toBe('gestionnaire');
    expect((screen.getByLabelText('N° WhatsApp') as HTMLInputElement).value).toBe('+221 77 000 11 22');
    expect((screen.getByLabelText('Nom Wi-Fi') as HTMLInputElement).value).toBe('Atelier-5G');

    const ligne = within(ligneCompte('awa.mbemba'));
    expect(ligne.getByText('Gestionnaire')).toBeTruthy();
    expect(ligne.getByText('À personnaliser')).toBeTruthy();
    expect(ligne.getByText('Actif')).toBeTruthy();
    expect(ligne.getAllByRole('button').map((b) => b.textContent)).toEqual(['Inviter (15 min)', 'Révoquer']);
  });

  it.each([
    {
      cas: 'an identifiant differing only by case',
      saisie: { id: ' PATRON ' },
      attendu: 'Cet identifiant existe déjà sur cet appareil.',
    },
    {
      cas: 'a 5-character password',
      saisie: { mdp: 'abcde' },
      attendu:
        "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    },
    {
      cas: 'a 5-digit PIN',
      saisie: { pin: '12345' },
      attendu:
        "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    },
    {
      cas: 'a password confirmed differently',
      saisie: { mdp2: 'secret2' },
      attendu: 'La confirmation du mot de passe ne correspond pas : saisissez deux fois le même mot de passe.',
    },
    {
      cas: 'a PIN confirmed differently',
      saisie: { pin2: '123465' },
      attendu: 'La confirmation du PIN ne correspond pas : saisissez deux fois le même code.',
    },
    {
      cas: 'a blank full name',
      saisie: { nom: '   ' },
      attendu:
        "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    },
  ])('refuses $cas and changes nothing', async ({ saisie, attendu }) => {
    monter();
    remplir(saisie);
    const avant = CHAMPS_PERSONNE.map((id) => champ(id).value);
    fireEvent.click(screen.getByTestId('btn-creer-collab'));
    await message(attendu);
    expect((await comptes()).map((c) => c.identifiant)).toEqual(['patron']);
    expect(await lireMeta(base, CLE_INVITATIONS)).toBeUndefined();
    expect(screen.queryByTestId('bloc-invitation')).toBeNull();
    expect(partage.appels).toEqual([]);
    expect(CHAMPS_PERSONNE.map((id) => champ(id).value)).toEqual(avant);
  });

  it('creates once when the form is sent twice in a row', async () => {
    monter();
    remplir();
    fireEvent.submit(screen.getByTestId('btn-creer-collab').closest('form') as HTMLFormElement);
    fireEvent.submit(screen.getByTestId('btn-creer-collab').closest('form') as HTMLFormElement);
    await waitFor(() => expect(screen.queryByTestId('bloc-invitation')).not.toBeNull());
    expect((await comptes()).map((c) => c.identifiant).sort()).toEqual(['awa.mbemba', 'patron']);
    expect(await invitationsStockees()).toHaveLength(1);
    expect(screen.getByTestId('message-equipe').textContent).toContain('Collaborateur créé');
  });

  it("shows a store failure as the action's message and gives the button back", async () => {
    monter();
    await waitFor(() => expect(screen.getAllByRole('cell').some((c) => c.textContent === 'patron')).toBe(true));
    base.close();
    remplir();
    fireEvent.click(screen.getByTestId('btn-creer-collab'));
    await waitFor(() => expect(screen.getByTestId('message-equipe').textContent).toMatch(/\S/));
    expect((screen.getByTestId('btn-creer-collab') as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryByTestId('bloc-invitation')).toBeNull();
  });

  it('keeps only six digits in both PIN fields', () => {
    monter();
    for (const id of ['collab-pin', 'collab-pin-confirmation']) {
      saisir(id, '12a3-45678');
      expect(champ(id).value).toBe('123456');
    }
  });

  it('labels the confirmations and masks them', () => {
    monter();
    expect(
      ['Confirmer le mot de passe *', 'Confirmer le PIN *'].map((libelle) => {
        const entree = screen.getByLabelText(libelle) as HTMLInputElement;
        return [entree.dataset.testid, entree.type];
      }),
    ).toEqual([
      ['collab-mdp-confirmation', 'password'],
      ['collab-pin-confirmation', 'password'],
    ]);
  });

  it('starts the WhatsApp number at +242 before the settings and follows the country until a number is typed', () => {
    const { changer } = monter({ paysCode: undefined });
    const numero = () => (screen.getByLabelText('N° WhatsApp') as HTMLInputElement).value;
    expect(numero()).toBe('+242 ');
    changer({ paysCode: 'CD' });
    expect(numero()).toBe('+243 ');
    saisirLibelle('N° WhatsApp', '+243 81 234 56 78');
    changer({ paysCode: 'CM' });
    expect(numero()).toBe('+243 81 234 56 78');
  });
});

// Rasterised and read back by zbarimg: the phone must land on the exact link.
const dossierQr = mkdtempSync(join(tmpdir(), 'korvex-equipe-qr-'));
afterAll(() => rmSync(dossierQr, { recursive: true, force: true }));
function lireQr(url: string): string {
  const svg = join(dossierQr, 'qr.svg');
  const png = join(dossierQr, 'qr.png');
  writeFileSync(svg, decodeURIComponent(url.slice('data:image/svg+xml;charset=utf-8,'.length)));
  execFileSync('rsvg-convert', ['-w', '400', '-h', '400', '-b', 'white', svg, '-o', png]);
  return execFileSync('zbarimg', ['-q', '--raw', '--nodbus', png]).toString('utf8').trim();
}

describe('the invitation on display', () => {
  it('shows code, exact link, the message and a QR code that reads back as the link', async () => {
    monter();
    saisirLibelle('Nom Wi-Fi', 'Atelier-5G');
    const invitation = await creerAwa();
    const lien = `${ORIGINE}/rejoindre-equipe?invite=${invitation.code}`;
    expect(invitation.lien_local).toBe(lien);
    expect(screen.getByTestId('code-invitation-genere').textContent).toBe(
      `Code d'invitation 15 minutes : ${invitation.code}`,
    );
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`Lien exact : ${lien}`);
    const texte = screen.getByTestId('bloc-invitation').querySelector('pre')?.textContent ?? '';
    expect(texte.split('\n')).toEqual(
      expect.arrayContaining([
        'Bonjour *Awa Mbemba*,',
        "Connectez votre appareil à Atelier-5G. L'appareil maître doit être allumé et le partage local actif.",
        lien,
        `Code d'invitation : *${invitation.code}*`,
        'Si votre invitation a expiré, demandez-en une nouvelle à Jean Malonga.',
      ]),
    );
    const qr = screen.getByTestId('qr-invitation-wifi') as HTMLImageElement;
    expect(qr.alt).toBe(`QR Code invitation ${invitation.code}`);
    expect([qr.width, qr.height]).toEqual([176, 176]);
    expect(screen.getByText('Scanner pour rejoindre')).toBeTruthy();
    expect(lireQr(qr.getAttribute('src') ?? '')).toBe(lien);
  });

  it.each([
    { bouton: 'Copier le lien', succes: "Lien d'invitation exact copié dans le presse-papiers.", quoi: 'lien' },
    { bouton: "Copier l'invitation", succes: "Message d'invitation copié dans le presse-papiers.", quoi: 'message' },
  ])('"$bouton" says copied only when it was, else selects the text', async ({ bouton, succes: texte, quoi }) => {
    monter();
    const invitation = await creerAwa();
    const attendu =
      quoi === 'lien'
        ? invitation.lien_local
        : (screen.getByTestId('bloc-invitation').querySelector('pre')?.textContent ?? '');

    fireEvent.click(screen.getByText(bouton));
    await message(texte);
    expect(presse.copies).toEqual([attendu]);
    expect(globalThis.getSelection?.()?.toString()).toBe('');

    presse.refuse = true;
    fireEvent.click(screen.getByText(bouton));
    await message('Copie impossible sur cet appareil : le texte est sélectionné, copiez-le vous-même.');
    expect(presse.copies).toHaveLength(1);
    expect(globalThis.getSelection?.()?.toString()).toBe(attendu);
  });

  // Without a number WhatsApp asks whom to send to: an invitation never goes to the maker.
  it.each([
    { numero: '+242 06 123 45 67', adresse: 'https://wa.me/242061234567' },
    { numero: '', adresse: 'https://wa.me/' },
  ])('sends the message on WhatsApp to "$numero" through the host', async ({ numero, adresse }) => {
    monter();
    saisirLibelle('N° WhatsApp', numero);
    await creerAwa();
    const texte = screen.getByTestId('bloc-invitation').querySelector('pre')?.textContent ?? '';
    fireEvent.click(screen.getByText('Envoyer sur WhatsApp'));
    await message("WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.");
    expect(invocations).toContainEqual({
      commande: 'ouvrir_url_externe',
      args: { url: `${adresse}?text=${encodeURIComponent(texte)}` },
    });
  });
});

describe('accounts', () => {
  it('offers nothing on the owner row, re-invites, revokes and reactivates a collaborator', async () => {
    await base.comptes.put(AWA);
    monter();
    await waitFor(() => expect(screen.getAllByRole('cell').some((c) => c.textContent === 'awa')).toBe(true));
    const patron = within(ligneCompte('patron'));
    expect(patron.getByText('Maître')).toBeTruthy();
    expect(patron.getByText('—')).toBeTruthy();
    expect(patron.queryAllByRole('button')).toEqual([]);

    fireEvent.click(within(ligneCompte('awa')).getByText('Inviter (15 min)'));
    const invitation = await waitFor(async () => {
      const liste = await invitationsStockees();
      expect(liste).toHaveLength(1);
      return liste[0];
    });
    await message(`Nouvelle invitation 15 minutes générée pour Awa Mbemba : code ${invitation.code}.`);
    expect(invitation).toMatchObject({ collaborateur_id: 'c1', telephone_whatsapp: '+242 06 123 45 67' });
    expect(screen.getByTestId('code-invitation-genere').textContent).toContain(invitation.code);

    const etapes = [
      { bouton: 'Révoquer', message: 'Accès de awa révoqué immédiatement.', statut: 'Révoqué', boutons: ['Réactiver'] },
      {
        bouton: 'Réactiver',
        message: 'Compte awa réactivé.',
        statut: 'Actif',
        boutons: ['Inviter (15 min)', 'Révoquer'],
      },
    ];
    for (const etape of etapes) {
      fireEvent.click(within(ligneCompte('awa')).getByText(etape.bouton));
      await message(etape.message);
      const ligne = within(ligneCompte('awa'));
      expect(ligne.getByText(etape.statut)).toBeTruthy();
      expect(ligne.getAllByRole('button').map((b) => b.textContent)).toEqual(etape.boutons);
    }
    expect(partage.appels).toEqual(['pousser', 'apresRevocation', 'apresRevocation']);
    expect((await lireJournal(base)).map((l) => l.action)).toEqual(['REVOCATION_COLLAB', 'REACTIVATION_COLLAB']);
  });

  it('reloads the table when sharing reports, so a personalised first access shows', async () => {
    await base.comptes.put(AWA);
    partage.courant = ACTIF;
    monter();
    await waitFor(() => within(ligneCompte('awa')).getByText('À personnaliser'));
    await base.comptes.put({ ...AWA, premier_acces: false });
    partage.changer({ ...ACTIF, revision: 2 });
    await waitFor(() => within(ligneCompte('awa')).getByText('Personnalisé'));
  });
});

describe('invitation codes', () => {
  function invitationDe(code: string, decalageMs: number, statut = 'active'): Invitation {
    return {
      ...emettreInvitation(
        { collaborateur_id: 'c1', identifiant: 'awa', nom_complet: 'Awa Mbemba' },
        ORIGINE,
        new Date(Date.now() + decalageMs - 900_000),
        code,
      ),
      statut,
    };
  }

  it('keeps 30 invitations: the 31st pushes the oldest out, whose code is then unknown', async () => {
    const anciennes = Array.from({ length: 30 }, (_, i) => invitationDe(String(100_000 + i), 600_000));
    await ecrireMeta(base, CLE_INVITATIONS, anciennes);
    monter();
    const nouvelle = await creerAwa();
    const liste = await invitationsStockees();
    expect(liste).toHaveLength(30);
    expect(liste.map((i) => i.code)).toEqual([nouvelle.code, ...anciennes.slice(0, 29).map((i) => i.code)]);

    saisir('input-rejoindre-code', '100029');
    fireEvent.click(screen.getByTestId('btn-valider-code'));
    await message("Aucun code d'invitation correspondant trouvé sur cet appareil maître.");
    expect(champ('input-rejoindre-code').value).toBe('100029');
  });

  it.each([
    { cas: 'five digits', code: '12345', attendu: "Saisissez le code d'invitation à 6 chiffres." },
    {
      cas: 'an expired one',
      code: '200002',
      attendu: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    },
    { cas: 'a used one', code: '200003', attendu: 'Cette invitation a déjà été utilisée.' },
  ])('refuses $cas and keeps the list', async ({ code, attendu }) => {
    const liste = [invitationDe('200002', -1_000), invitationDe('200003', 600_000, 'consommee')];
    await ecrireMeta(base, CLE_INVITATIONS, liste);
    monter();
    saisir('input-rejoindre-code', code);
    fireEvent.click(screen.getByTestId('btn-valider-code'));
    await message(attendu);
    expect(await invitationsStockees()).toEqual(liste);
  });

  it('validates a live code typed with letters mixed in, marks it used and clears the field', async () => {
    await ecrireMeta(base, CLE_INVITATIONS, [invitationDe('047315', 600_000), invitationDe('000001', 600_000)]);
    monter();
    saisir('input-rejoindre-code', '04a7-3159');
    expect(champ('input-rejoindre-code').value).toBe('047315');
    fireEvent.click(screen.getByTestId('btn-valider-code'));
    await message('Invitation 047315 vérifiée et validée pour Awa Mbemba (awa). Ce collaborateur peut se connecter.');
    expect(champ('input-rejoindre-code').value).toBe('');
    expect((await invitationsStockees()).map((i) => i.statut)).toEqual(['consommee', 'active']);
  });
});

describe('sharing', () => {
  it('switches the server on and off through the sharing object, rebuilding the displayed link', async () => {
    monter();
    const invitation = await creerAwa();
    expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe('Serveur Wi-Fi arrêté');
    expect(screen.getByTestId('btn-toggle-wifi').textContent).toBe('Activer le partage Wi-Fi local');
    expect(screen.queryByText(/Appareils secondaires connectés/)).toBeNull();

    fireEvent.click(screen.getByTestId('btn-toggle-wifi'));
    await message(`actif sur ${URL_SERVEUR}`);
    expect(partage.appels).toContain('basculer:patron');
    expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe(`Actif · ${URL_SERVEUR}`);
    expect(screen.getByTestId('btn-toggle-wifi').textContent).toBe('Arrêter le partage Wi-Fi');
    expect(screen.getByText('Appareils secondaires connectés (0)')).toBeTruthy();
    expect(
      screen.getByText(
        "Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son lien d'invitation (15 min).",
      ),
    ).toBeTruthy();
    const lienServeur = `${URL_SERVEUR}/rejoindre-equipe?invite=${invitation.code}`;
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`Lien exact : ${lienServeur}`);
    expect((await invitationsStockees())[0].lien_local).toBe(invitation.lien_local);

    fireEvent.click(screen.getByTestId('btn-toggle-wifi'));
    await message('arrêté');
    expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe('Serveur Wi-Fi arrêté');
    expect(screen.getByTestId('lien-invitation-genere').textContent).toBe(`Lien exact : ${lienServeur}`);
  });

  it('issues links on the server address while it runs, and shows a failed switch', async () => {
    partage.courant = ACTIF;
    monter();
    const invitation = await creerAwa();
    expect(invitation.lien_local).toBe(`${URL_SERVEUR}/rejoindre-equipe?invite=${invitation.code}`);
    partage.refus = 'port occupé';
    fireEvent.click(screen.getByTestId('btn-toggle-wifi'));
    await message('Impossible de basculer le serveur Wi-Fi local : port occupé');
    expect(screen.getByTestId('badge-serveur-wifi').textContent).toBe(`Actif · ${URL_SERVEUR}`);
  });

  it('revokes a connected device through the host and drops its row', async () => {
    const session = (token: string, identifiant: string, nom: string, appareil: string): SessionWifi => ({
      token,
      compte_id: identifiant,
      identifiant,
      nom_complet: nom,
      role: 'operateur',
      device_label: appareil,
      cree_le_ms: 0,
      derniere_activite_ms: Date.UTC(2025, 2, 14, 9, 30, 5),
      expire_le_ms: 0,
      revoquee: false,
    });
    partage.courant = {
      ...ACTIF,
      sessions: [
        session('a'.repeat(64), 'awa', 'Awa Mbemba', 'Téléphone / Tablette Android'),
        session('b'.repeat(64), 'paul', 'Paul Okemba', 'iPhone / iPad'),
      ],
    };
    monter();
    expect(screen.getByText('Appareils secondaires connectés (2)')).toBeTruthy();
    const ligne = within(screen.getByText('Awa Mbemba (awa)').closest('tr') as HTMLElement);
    expect(ligne.getByText('Opérateur')).toBeTruthy();
    expect(ligne.getByText('Téléphone / Tablette Android')).toBeTruthy();
    expect(ligne.getByText(/^\d{2}:\d{2}:\d{2}$/)).toBeTruthy();

    fireEvent.click(ligne.getByText('Révoquer cet appareil'));
    await message('Appareil « awa (Téléphone / Tablette Android) » déconnecté et révoqué immédiatement.');
    expect(invocations).toEqual([{ commande: 'revoquer_session_wifi', args: { token: 'a'.repeat(64) } }]);
    expect(screen.queryByText('Awa Mbemba (awa)')).toBeNull();
    expect(screen.getByText('Appareils secondaires connectés (1)')).toBeTruthy();
    expect((await lireJournal(base)).map((l) => [l.action, l.cible, l.details])).toEqual([
      ['REVOCATION_APPAREIL_WIFI', 'awa (Téléphone / Tablette Android)', 'aaaaaaaaaa'],
    ]);
  });

  it('shows what the sync-package buttons report in its message box', async () => {
    monter({
      paquetsSync: (surMessage) => (
        <button type="button" data-testid="btn-exporter-paquet-sync" onClick={() => surMessage('Paquet exporté.')}>
          Exporter paquet sync (.json)
        </button>
      ),
    });
    fireEvent.click(screen.getByTestId('btn-exporter-paquet-sync'));
    await message('Paquet exporté.');
  });
});

describe("the PC's network", () => {
  /** The host answers `categorie` for the network; every read is awaited before looking. */
  function reseau(categorie: CategorieReseau) {
    const etat = { categorie, lectures: [] as Promise<CategorieReseau>[] };
    (globalThis as Record<string, unknown>)[NOM_PONT_PUBLIC] = {
      invoke: async (commande: string) => (commande === 'categorie_reseau' ? etat.categorie : '{}'),
    };
    const lire = () => {
      const lecture = lireCategorieReseau();
      etat.lectures.push(lecture);
      return lecture;
    };
    return { etat, lire, lu: () => act(async () => void (await Promise.all(etat.lectures))) };
  }
  const carte = () => screen.getByRole('heading', { name: TEXTES_ECRAN_EQUIPE.titrePartage }).closest('section')!;

  it.each([
    ['publique', true],
    ['privee', false],
    ['domaine', false],
    ['inconnue', false],
  ] as const)('on a network the host reads as %s, the sharing card warns: %s', async (categorie, avertit) => {
    const { lire, lu } = reseau(categorie);
    monter({ categorieReseau: lire });
    await lu();
    const alerte = within(carte()).queryByTestId('alerte-reseau-public');
    if (avertit) {
      expect(alerte?.textContent).toContain(TEXTES_ECRAN_EQUIPE.reseauPublic);
      expect(alerte?.textContent).toContain('Paramètres Windows › Réseau et Internet');
    } else {
      expect(alerte).toBeNull();
      expect(screen.queryByText(TEXTES_ECRAN_EQUIPE.reseauPublic)).toBeNull();
    }
  });

  it('reads it again when the window comes back, after the owner made the network private', async () => {
    const { etat, lire, lu } = reseau('publique');
    monter({ categorieReseau: lire });
    await lu();
    expect(screen.queryByTestId('alerte-reseau-public')).not.toBeNull();
    etat.categorie = 'privee';
    fireEvent.focus(window);
    await lu();
    expect(etat.lectures).toHaveLength(2);
    expect(screen.queryByTestId('alerte-reseau-public')).toBeNull();
  });

  it('says nothing without the host', async () => {
    const { lire, lu } = reseau('publique');
    delete (globalThis as Record<string, unknown>)[NOM_PONT_PUBLIC];
    monter({ categorieReseau: lire });
    await lu();
    expect(screen.queryByTestId('alerte-reseau-public')).toBeNull();
  });
});
