// The owner set-up form as typed so far (never the PIN), kept across a restart of the program.
export const CLE_BROUILLON_INSTALLATION = 'korvex-assistant-draft-v1';

export interface SaisieInstallation {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const SAISIE_INITIALE: Readonly<SaisieInstallation> = {
  etape: 1,
  identifiant: 'proprietaire',
  nomOrganisme: '',
  paysCode: 'CG',
  villeSignature: 'Brazzaville',
  signataireNom: '',
  signataireFonction: 'Le Directeur',
};

const CHAMPS_TEXTE = [
  'identifiant',
  'nomOrganisme',
  'paysCode',
  'villeSignature',
  'signataireNom',
  'signataireFonction',
] as const;

/** The stored draft over the initial values; anything unreadable keeps its initial value. */
export function lireBrouillonInstallation(): SaisieInstallation {
  const saisie: SaisieInstallation = { ...SAISIE_INITIALE };
  let stocke: unknown;
  try {
    const texte = localStorage.getItem(CLE_BROUILLON_INSTALLATION);
    stocke = texte === null ? null : JSON.parse(texte);
  } catch {
    return saisie;
  }
  if (typeof stocke !== 'object' || stocke === null) return saisie;
  const brouillon = stocke as Record<string, unknown>;
  if (brouillon.etape === 1 || brouillon.etape === 2) saisie.etape = brouillon.etape;
  for (const cle of CHAMPS_TEXTE) {
    const valeur = brouillon[cle];
    if (typeof valeur === 'string') saisie[cle] = valeur;
  }
  return saisie;
}

export function ecrireBrouillonInstallation(saisie: SaisieInstallation): void {
  const { etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction } = saisie;
  try {
    localStorage.setItem(
      CLE_BROUILLON_INSTALLATION,
      JSON.stringify({
        etape,
        identifiant,
        nomOrganisme,
        paysCode,
        villeSignature,
        signataireNom,
        signataireFonction,
      }),
    );
  } catch {
    // A draft that cannot be written is simply not kept.
  }
}

export function effacerBrouillonInstallation(): void {
  try {
    localStorage.removeItem(CLE_BROUILLON_INSTALLATION);
  } catch {
    // Nothing to remove.
  }
}
