// Follows the window: screen class, phone-class device, and the root classes of the phone
// layout and of the on-screen keyboard.
import { useEffect, useState } from 'react';
import type { ClasseEcran } from '../interface/classe-ecran';
import { appareilTelephone, CLASSE_CLAVIER, CLASSE_TELEPHONE, classeEcran, clavierOuvert } from './disposition';

export interface Disposition {
  readonly classe: ClasseEcran;
  readonly telephone: boolean;
}

const DELAI_APRES_FOCUS_MS = 40;

function mesurer(): Disposition {
  const pointeurGrossier = window.matchMedia?.('(pointer: coarse)').matches ?? false;
  return {
    classe: classeEcran(window.innerWidth),
    telephone: appareilTelephone(window.innerWidth, window.innerHeight, pointeurGrossier),
  };
}

export function useDisposition(): Disposition {
  const [disposition, setDisposition] = useState<Disposition>(mesurer);

  useEffect(() => {
    const racine = document.documentElement;
    let minuterie: number | undefined;
    const clavier = () => {
      const hauteurVisible = window.visualViewport?.height ?? window.innerHeight;
      racine.classList.toggle(
        CLASSE_CLAVIER,
        clavierOuvert(window.innerWidth, window.innerHeight, hauteurVisible, document.activeElement),
      );
    };
    const redimension = () => {
      const d = mesurer();
      racine.classList.toggle(CLASSE_TELEPHONE, d.telephone);
      setDisposition((avant) => (avant.classe === d.classe && avant.telephone === d.telephone ? avant : d));
      clavier();
    };
    const apresFocus = () => {
      window.clearTimeout(minuterie);
      minuterie = window.setTimeout(clavier, DELAI_APRES_FOCUS_MS);
    };
    redimension();
    window.addEventListener('resize', redimension);
    window.addEventListener('orientationchange', redimension);
    window.visualViewport?.addEventListener('resize', redimension);
    document.addEventListener('focusin', clavier);
    document.addEventListener('focusout', apresFocus);
    return () => {
      window.clearTimeout(minuterie);
      window.removeEventListener('resize', redimension);
      window.removeEventListener('orientationchange', redimension);
      window.visualViewport?.removeEventListener('resize', redimension);
      document.removeEventListener('focusin', clavier);
      document.removeEventListener('focusout', apresFocus);
    };
  }, []);

  return disposition;
}
