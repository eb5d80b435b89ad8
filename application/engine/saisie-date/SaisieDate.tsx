import { useId, useRef, useState } from 'react';
import type { KeyboardEvent as ReactKeyboardEvent } from 'react';
import { aujourdhui, isoVersAffichage, masquerDate, verifierDate, verifierDateSaisie } from '../champs/dates';
import { moisAOuvrir, type MoisAffiche } from './calendrier';
import { useFermetureHorsPanneau } from './fermeture-panneau';
import { PanneauCalendrier } from './PanneauCalendrier';
import { ouvrirSelecteurSysteme, useSelectionSegment } from './selection-segment';
import './saisie-date.css';

/** The panel's width, as in the style sheet. */
const LARGEUR_PANNEAU_PX = 336;

export interface ProprietesSaisieDate {
  /** The field key: it names the test ids of the input and its panel. */
  cle: string;
  /** The short label of the field. */
  libelle: string;
  obligatoire?: boolean;
  valeur: string;
  onChange: (texte: string) => void;
  /** An error found elsewhere (the form's validation), shown when the input has none of its own. */
  erreur?: string;
  id?: string;
}

/** The message of the full check, or nothing when the text is empty (unless required) or valid. */
function messageEnQuittant(texte: string, obligatoire: boolean): string {
  const resultat = texte.trim() === '' ? verifierDateSaisie(texte, obligatoire) : verifierDate(texte);
  return resultat.valide ? '' : resultat.message;
}

function isoSiValide(texte: string): string | null {
  const resultat = verifierDate(texte);
  return resultat.valide ? (resultat.iso ?? null) : null;
}

/** Masked JJ/MM/AAAA entry with live checks, segment selection and a calendar panel. */
export function SaisieDate({ cle, libelle, obligatoire = false, valeur, onChange, erreur, id }: ProprietesSaisieDate) {
  const label = obligatoire ? `${libelle} *` : libelle;
  const idAuto = useId();
  const idSaisie = id ?? `saisie-date-${idAuto}`;
  const racine = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const selecteurSysteme = useRef<HTMLInputElement>(null);
  const [erreurLocale, setErreurLocale] = useState('');
  const [affiche, setAffiche] = useState<MoisAffiche | null>(null);
  // The panel opens towards the side where it fits.
  const [versLaGauche, setVersLaGauche] = useState(false);
  const ouvert = affiche !== null;
  const erreurMontree = erreurLocale || erreur || '';

  useFermetureHorsPanneau(ouvert, racine, () => setAffiche(null));

  const ecrire = (texte: string, message: string) => {
    onChange(texte);
    setErreurLocale(message);
  };

  const surChangement = (brut: string) => {
    const texte = masquerDate(brut);
    const resultat = verifierDateSaisie(texte, obligatoire);
    ecrire(texte, resultat.valide ? '' : resultat.message);
  };

  const choisir = (texte: string) => {
    const resultat = verifierDate(texte);
    ecrire(texte, resultat.valide ? '' : resultat.message);
    setAffiche(null);
  };

  const { selectionnerSegment, surTape } = useSelectionSegment(saisie);

  const surToucheRacine = (e: ReactKeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Escape' && ouvert) {
      e.preventDefault();
      e.stopPropagation();
      setAffiche(null);
    }
  };

  const basculerPanneau = () => {
    const gauche = racine.current?.getBoundingClientRect().left ?? 0;
    setVersLaGauche(gauche + LARGEUR_PANNEAU_PX > window.innerWidth);
    setAffiche(ouvert ? null : moisAOuvrir(isoSiValide(valeur), new Date()));
  };

  const isoActif = isoSiValide(valeur);

  return (
    <div className="korvex-saisie-date" data-testid={`champ-${cle}`} ref={racine} onKeyDown={surToucheRacine}>
      <div className="korvex-saisie-date-boite">
        <input
          ref={saisie}
          id={idSaisie}
          type="text"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          aria-label={label}
          aria-invalid={erreurMontree !== ''}
          aria-describedby={erreurMontree ? `${idSaisie}-erreur` : undefined}
          value={valeur}
          onChange={(e) => surChangement(e.target.value)}
          onBlur={(e) => {
            if (racine.current?.contains(e.relatedTarget as Node | null)) return;
            setErreurLocale(messageEnQuittant(valeur, obligatoire));
          }}
          onDoubleClick={selectionnerSegment}
          onPointerUp={surTape}
        />
        <button
          type="button"
          className="korvex-saisie-date-bouton"
          data-testid={`calendrier-${cle}`}
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${label}`}
          aria-expanded={ouvert}
          onClick={basculerPanneau}
        >
          <svg viewBox="0 0 24 24" aria-hidden="true" focusable="false">
            <rect x="3.5" y="5" width="17" height="15" rx="2" />
            <path d="M3.5 10h17M8 3v4M16 3v4" />
          </svg>
        </button>
      </div>
      <input
        ref={selecteurSysteme}
        type="date"
        className="korvex-saisie-date-systeme"
        data-testid={`datepicker-${cle}`}
        tabIndex={-1}
        aria-hidden="true"
        onChange={(e) => {
          const iso = e.target.value;
          if (iso) choisir(isoVersAffichage(iso));
        }}
      />
      {affiche && (
        <PanneauCalendrier
          cle={cle}
          label={label}
          affiche={affiche}
          isoActif={isoActif}
          versLaGauche={versLaGauche}
          surAffiche={setAffiche}
          surChoisir={choisir}
          surAujourdhui={() => {
            ecrire(aujourdhui(), '');
            setAffiche(null);
          }}
          surSysteme={() => ouvrirSelecteurSysteme(selecteurSysteme.current, isoSiValide(valeur))}
          surFermer={() => setAffiche(null)}
        />
      )}
      {erreurMontree && (
        <p className="korvex-saisie-date-erreur" id={`${idSaisie}-erreur`} data-testid={`erreur-date-${cle}`}>
          {erreurMontree}
        </p>
      )}
    </div>
  );
}
