// The lock screen: pick an account, type its PIN, unlock.
import './acces.css';
import { useLayoutEffect, useRef, useState, type FormEvent } from 'react';
import { TITRE_CONNEXION } from '../engine/champs';
import { ajusterTitreElement } from '../engine/champs/titre-element';
import { BoutonOccupe } from '../interface/BoutonOccupe';
import { Icone } from '../interface/Icone';
import { PRODUIT } from '../engine/definitions';
import { ChampPin } from './ChampPin';
import { comptePreselectionne, estActif, pinAVider, verifierConnexion, type Compte } from './compte';
import { SOUS_TITRE_VERROUILLAGE, TEXTES_VERROUILLAGE } from './messages';

export interface ProprietesVerrouillage {
  comptes: readonly Compte[];
  raison: string;
  /** The account kept in the picker across a lock, when there is one. */
  identifiantRetenu?: string;
  surConnexion(compte: Compte): void;
}

function statutPin(chiffres: number, verification: boolean): string {
  if (verification) return TEXTES_VERROUILLAGE.verification;
  if (chiffres === 0) return TEXTES_VERROUILLAGE.aucunChiffre;
  if (chiffres < 6) return TEXTES_VERROUILLAGE.chiffresSaisis(chiffres);
  return TEXTES_VERROUILLAGE.pinComplet;
}

/** "Compte *": a choice among the active accounts when there are several, else a text field. */
function ChampCompte({
  actifs,
  identifiant,
  surChangement,
}: {
  actifs: readonly Compte[];
  identifiant: string;
  surChangement(valeur: string): void;
}) {
  return (
    <div className="korvex-bloc-champ">
      <label htmlFor="login-id">{TEXTES_VERROUILLAGE.compte}</label>
      {actifs.length > 1 ? (
        <select
          id="login-id"
          data-testid="login-identifiant"
          className="korvex-saisie"
          value={identifiant}
          onChange={(e) => surChangement(e.target.value)}
        >
          {actifs.map((c) => (
            <option key={c.id} value={c.identifiant}>
              {`${c.nom_complet} (${c.identifiant})`}
            </option>
          ))}
        </select>
      ) : (
        <input
          id="login-id"
          data-testid="login-identifiant"
          className="korvex-saisie"
          autoComplete="username"
          value={identifiant}
          onChange={(e) => surChangement(e.target.value)}
        />
      )}
    </div>
  );
}

export function EcranVerrouillage({ comptes, raison, identifiantRetenu, surConnexion }: ProprietesVerrouillage) {
  const actifs = comptes.filter(estActif);
  const [identifiant, setIdentifiant] = useState(
    () => identifiantRetenu ?? comptePreselectionne(comptes)?.identifiant ?? '',
  );
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [verification, setVerification] = useState(false);
  const titre = useRef<HTMLHeadingElement>(null);
  const champPin = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    if (titre.current) ajusterTitreElement(titre.current, TITRE_CONNEXION);
  }, []);

  const soumettre = async (e: FormEvent) => {
    e.preventDefault();
    if (verification) return;
    setVerification(true);
    const resultat = await verifierConnexion(comptes, identifiant, pin);
    setVerification(false);
    if (resultat.ok) {
      surConnexion(resultat.valeur);
      return;
    }
    setErreur(resultat.message);
    if (pinAVider(resultat)) {
      setPin('');
      champPin.current?.querySelector('input')?.focus();
    }
  };

  return (
    <main className="korvex-ecran-acces">
      <form
        className="korvex-carte korvex-carte-verrouillage"
        data-testid="ecran-connexion"
        noValidate
        onSubmit={soumettre}
      >
        <div className="korvex-acces-logos">
          <img src="./medias/logos/logo-siphonix-hdr.svg" alt={`Logo HDR ${PRODUIT.nom}`} width={56} height={56} />
          <img
            className="korvex-logo-marque"
            src="./medias/logos/logo-siphonix-512.png"
            alt="Logo officiel KORVEX"
            height={36}
          />
        </div>
        <h1 ref={titre} className="korvex-acces-titre une-ligne">
          {PRODUIT.nom}
        </h1>
        <p className="korvex-acces-sous-titre">{raison !== '' ? raison : SOUS_TITRE_VERROUILLAGE}</p>

        <ChampCompte
          actifs={actifs}
          identifiant={identifiant}
          surChangement={(valeur) => {
            setIdentifiant(valeur);
            setErreur('');
          }}
        />

        <div className="korvex-bloc-champ" ref={champPin}>
          <label htmlFor="login-pin">{TEXTES_VERROUILLAGE.pin}</label>
          <ChampPin
            id="login-pin"
            testId="login-pin"
            valeur={pin}
            placeholder="••••••"
            surChangement={(p) => {
              setPin(p);
              setErreur('');
            }}
          />
          <div className="korvex-points-pin" aria-hidden="true">
            {Array.from({ length: 6 }, (_, i) => (
              <span key={i} className={i < pin.length ? 'rempli' : ''} />
            ))}
          </div>
          <p className="korvex-statut-pin" aria-live="polite">
            {statutPin(pin.length, verification)}
          </p>
        </div>

        {erreur !== '' && (
          <p className="korvex-alerte" role="alert">
            {erreur}
          </p>
        )}

        <BoutonOccupe
          type="submit"
          className="korvex-bouton principal pleine-largeur"
          data-testid="bouton-deverrouiller"
          occupe={verification}
        >
          <Icone nom="cadenas" />
          {verification ? TEXTES_VERROUILLAGE.boutonOccupe : TEXTES_VERROUILLAGE.bouton}
        </BoutonOccupe>
      </form>
    </main>
  );
}
